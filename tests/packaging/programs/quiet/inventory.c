/* SPDX-License-Identifier: MIT */
/* An inventory of parts kept in fixed-size records: names copied in with
 * strncpy, records copied whole with memcpy and moved with memmove, looked
 * up with strcmp, strchr, strrchr and strstr, and literal lengths taken with
 * strlen. */
#include <stdio.h>
#include <string.h>

/* Keeps a table of parts in a static array, whose first part_count slots are the live ones. main
   adds four parts, prints them, looks one up, examines the stored names with the string functions,
   and finally removes the first part. Adding, finding and removing all work through the shared
   array and its count. */
#define NAME_SIZE 12
#define MAX_PARTS 8

struct part {
  char name[NAME_SIZE];
  char bin[4];
  int count;
};

static struct part parts[MAX_PARTS];
static int part_count;

/* Builds the record in a zeroed local, so the unused bytes are zero and bin, given at most 3
   characters, stays terminated. Names keep 11 characters: "washer-extra-wide" is stored as
   "washer-extr". A full table is left unchanged. */
static void add_part(const char *name, const char *bin, int count) {
  struct part p;
  memset(&p, 0, sizeof p);
  strncpy(p.name, name, sizeof p.name - 1);
  p.name[sizeof p.name - 1] = '\0';
  strncpy(p.bin, bin, sizeof p.bin - 1);
  p.count = count;
  if (part_count < MAX_PARTS) memcpy(&parts[part_count++], &p, sizeof p);
}

/* Returns a pointer into the table, or NULL. After remove_first the same pointer refers to
   whichever part moved into that slot. */
static struct part *find_part(const char *name) {
  for (int i = 0; i < part_count; i++)
    if (strcmp(parts[i].name, name) == 0) return &parts[i];
  return NULL;
}

static void remove_first(void) {
  if (part_count == 0) return;
  /* Source and destination overlap, so this needs memmove; the remaining parts keep their order. */
  memmove(&parts[0], &parts[1], (size_t)(part_count - 1) * sizeof parts[0]);
  part_count--;
}

int main(void) {
  static const char header[] = "name        bin count";
  add_part("bolt-m4", "A1", 120);
  add_part("washer-extra-wide", "A2", 300);
  add_part("nut-m4", "B1", 95);
  add_part("spring", "C3", 12);

  char line[64];
  strcpy(line, header);
  printf("%s (%zu columns wide, %zu for the title)\n", line, strlen(header), strlen("inventory"));
  for (int i = 0; i < part_count; i++)
    printf("%-11s %-3s %5d\n", parts[i].name, parts[i].bin, parts[i].count);

  struct part *nut = find_part("nut-m4");
  if (nut) {
    struct part copy;
    /* A whole-record copy, so the delivery changes only the copy: 100 is printed beside the stored
       95. */
    memcpy(&copy, nut, sizeof copy);
    copy.count += 5;
    printf("nut-m4 after delivery: %d (was %d)\n", copy.count, nut->count);
  }
  const char *dash = strchr(parts[1].name, '-');
  const char *last = strrchr(parts[1].name, '-');
  printf("truncated name %s: first dash at %td, last at %td\n", parts[1].name,
         dash ? dash - parts[1].name : -1, last ? last - parts[1].name : -1);
  printf("m4 parts: %s\n", strstr(parts[0].name, "m4") ? "found" : "none");

  char label[NAME_SIZE + 8];
  strcpy(label, "part:");
  /* The bound of strncat leaves out the terminator, hence the extra 1: 20 - 5 - 1 allows 14
     characters, and a stored name has at most 11. */
  strncat(label, parts[2].name, sizeof label - strlen(label) - 1);
  printf("%s, %s\n", label, memcmp(parts[0].bin, "A", 1) == 0 ? "front row" : "back row");
  remove_first();
  printf("%d parts left, first %s\n", part_count, parts[0].name);
  return 0;
}
