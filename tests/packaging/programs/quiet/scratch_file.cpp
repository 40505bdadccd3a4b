// SPDX-License-Identifier: MIT
// A file descriptor owned by a C++ class: opened in a scratch directory,
// written, its size and times read with fstat, the time printed with
// strftime, and every failure reported with errno.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Creates a scratch directory, writes ten short lines to a file in it, then reopens the file to
// report its size and modification time. Each descriptor sits in an object that closes it on
// destruction, with -1 meaning that it holds none. The writing object must be gone before the
// reading one is opened, and the file is unlinked before rmdir, which needs an empty directory.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  // Leaves -1 in the source, so its destructor skips close and the number is closed once, by the
  // new owner.
  Descriptor(Descriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

// write may take fewer bytes than asked, so the loop moves on by what was accepted. Empty text
// succeeds without a call.
bool write_text(const Descriptor &fd, const std::string &text) {
  const char *p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = write(fd.get(), p, left);
    // A signal that interrupts the call before anything is written is no failure; the same bytes
    // are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

int main() {
  char dir[] = "/tmp/quiet-scratch-XXXXXX";
  if (!mkdtemp(dir)) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string path = std::string(dir) + "/notes.txt";
  {
    Descriptor fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    if (!fd) {
      std::fprintf(stderr, "open %s: %s\n", path.c_str(), std::strerror(errno));
      return 1;
    }
    std::string text;
    // "note 0" and its newline are 7 bytes, so ten lines give the 70 bytes that fstat reports
    // later.
    for (int i = 0; i < 10; i++) text += "note " + std::to_string(i) + "\n";
    if (!write_text(fd, text)) return 1;
  }
  Descriptor fd(open(path.c_str(), O_RDONLY));
  struct stat st;
  if (!fd || fstat(fd.get(), &st) != 0) return 1;
  std::tm when{};
  const std::time_t modified = st.st_mtime;
  gmtime_r(&modified, &when);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &when);
  // A four-digit year makes the stamp 20 characters long, and fixed words are then printed in
  // place of the changing time.
  std::printf("%lld bytes, modified %s\n", static_cast<long long>(st.st_size),
              std::strlen(stamp) == 20 ? "at a valid time" : stamp);
  Descriptor moved(std::move(fd));
  std::printf("moved descriptor open: %d, old one: %d\n", static_cast<bool>(moved), static_cast<bool>(fd));
  if (open("/nonexistent/notes", O_RDONLY) < 0) std::printf("missing: %s\n", errno == ENOENT ? "ENOENT" : "other");
  unlink(path.c_str());
  rmdir(dir);
  return 0;
}
