/* SPDX-License-Identifier: MIT */
/* Lists a directory sorted by name, as ls does: opendir, readdir,
 * closedir, names kept in a growing array and sorted with qsort. */
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

/* Collects the names in a directory, sorts them and prints how many there are and how many are
   directories. The array holds pointers to strings, so the comparator receives pointers to those
   pointers and follows them once before strcmp. main owns the array and each name in it, and frees
   the names while it counts. */
static int by_name(const void *a, const void *b) {
  return strcmp(*(char *const *)a, *(char *const *)b);
}

int main(int argc, char **argv) {
  const char *path = argc > 1 ? argv[1] : "/proc/self";
  DIR *dir = opendir(path);
  if (!dir) {
    perror(path);
    return 1;
  }
  char **names = NULL;
  size_t count = 0;
  struct dirent *entry;
  while ((entry = readdir(dir)) != NULL) {
    /* Leaves out "." and ".." along with other names that start with a dot. */
    if (entry->d_name[0] == '.') continue;
    /* A separate pointer keeps the old array reachable if realloc fails; the names gathered so far
       are then still sorted and counted. */
    char **grown = realloc(names, (count + 1) * sizeof *names);
    if (!grown) break;
    names = grown;
    size_t length = strlen(entry->d_name);
    names[count] = malloc(length + 1);
    if (!names[count]) break;
    memcpy(names[count], entry->d_name, length + 1);
    count++;
  }
  closedir(dir);
  qsort(names, count, sizeof *names, by_name);
  int directories = 0;
  for (size_t i = 0; i < count; i++) {
    char full[512];
    struct stat st;
    snprintf(full, sizeof full, "%s/%s", path, names[i]);
    /* stat follows symbolic links, so a link to a directory counts as one. */
    if (stat(full, &st) == 0 && S_ISDIR(st.st_mode)) directories++;
    free(names[i]);
  }
  free(names);
  printf("%zu entries in %s, %d of them directories\n", count, path, directories);
  return count > 0 ? 0 : 1;
}
