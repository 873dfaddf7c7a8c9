#include "line/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace fm {

namespace {

volatile std::sig_atomic_t g_hangup = 0;
int g_pipe[2] = {-1, -1};

void OnHangup(int) {
  g_hangup = 1;
  if (g_pipe[1] >= 0) {
    char b = 1;
    ssize_t ignored = write(g_pipe[1], &b, 1);  // full pipe: already awake
    (void)ignored;
  }
}

void Handle(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked write or wait returns at once
  sigaction(sig, &sa, nullptr);
}

}  // namespace

void InstallDoorSignals(bool local) {
  if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
  Handle(SIGPIPE, SIG_IGN);
  // Past a file-size limit a write fails (EFBIG) into the error trap, which keeps the data
  // files whole, instead of the kernel ending the door in the middle of a record.
  Handle(SIGXFSZ, SIG_IGN);
  Handle(SIGHUP, OnHangup);
  Handle(SIGTERM, OnHangup);
  Handle(SIGINT, local ? OnHangup : SIG_IGN);
  Handle(SIGQUIT, local ? SIG_DFL : SIG_IGN);
  Handle(SIGTSTP, local ? SIG_DFL : SIG_IGN);
}

bool HangupSignalled() {
  return g_hangup != 0;
}

int HangupSignalFd() {
  return g_pipe[0];
}

}  // namespace fm
