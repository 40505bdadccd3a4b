// Processes through the real kernel: processes.c, built on minnow and on
// glibc, forks, execs, waits and pipes; both must print the same findings,
// and the findings must be the ones POSIX and glibc promise.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Standard output of the program run on an empty scratch folder, with an
// environment holding only PATH, and its exit code.
std::string output(const std::string &name, int &code) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("minnow-processes-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = std::string(PROGRAM_DIR) + "/" + name;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) abort();
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    std::string folder = dir.string();
    std::string search = "PATH=/usr/bin:/bin";
    char *argv[] = {const_cast<char *>(path.c_str()), folder.data(), nullptr};
    char *envp[] = {search.data(), nullptr};
    execve(path.c_str(), argv, envp);
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  code = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  std::filesystem::remove_all(dir);
  return text;
}

TEST(Processes, ForkExecWaitAndPipesMatchGlibc) {
  int mine_code = -1, host_code = -1;
  const std::string mine = output("processes", mine_code);
  const std::string host = output("processes_glibc", host_code);
  EXPECT_EQ(mine_code, 0) << mine;
  EXPECT_EQ(host_code, 0) << host;
  EXPECT_EQ(mine, host);
  // What each library must find, line by line.
  for (const char *line : {
           "execl /bin/true 0\n", "execv missing 127\n", "execv folder 126\n",
           "execl sh exit 3 3\n", "execlp sh exit 2 2\n", "execvpe env 9\n", "execle env 9\n",
           "execve env 9\n", "execl 100 arguments 100\n", "execvp true 0\n",
           "execvp missing 127\n", "execvp empty name 127\n", "execvp default PATH 0\n",
           "execvp empty PATH entry 0\n", "execvp denied then missing 126\n",
           "execvp denied then found 0\n", "execvp script 2\n", "execvp script by path 2\n",
           "execv script 108\n",  // ENOEXEC: execv runs no shell
           "wait without children -1\nerrno 10\n", "killed WIFSIGNALED 1\nkilled WTERMSIG 15\n"
           "killed WIFEXITED 0\nkilled WIFSTOPPED 0\nkilled WCOREDUMP 0\n",
           "stopped WIFSTOPPED 1\nstopped WSTOPSIG 19\nstopped WIFEXITED 0\nstopped WIFSIGNALED 0\n",
           "kill -CONT 0\ncontinued WIFCONTINUED 1\ncontinued WIFSTOPPED 0\n"
           "continued then exit 5\nrusage times in range 1\n",
           "WNOHANG on a running child 0\nstatus untouched 1\nafter the pipe closes 7\n"
           "waitpid of a reaped child -1\nerrno 10\n",
           "getppid in the child 0\n",
           "pipe bytes 102400\npipe bytes match 1\npipe took several reads 1\n"
           "pipe end of file 0\npipe writer 0\nread after end of file 0\n",
           "echo status 0\necho output matches 1\n",
           "F_DUPFD_CLOEXEC at least 50 1\nF_GETFD of the copy 1\noffset shared 3\n"
           "offset shared by fcntl's copy 3\n"}) {
    EXPECT_NE(mine.find(line), std::string::npos) << "minnow lacks\n" << line << "in\n" << mine;
    EXPECT_NE(host.find(line), std::string::npos) << "glibc lacks\n" << line << "in\n" << host;
  }
}

}  // namespace
