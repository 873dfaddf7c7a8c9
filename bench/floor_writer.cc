// The floor of the start-up figure: a program that does nothing but write the bytes of a
// file (what the door sent up to the last byte of its title screen) to its standard output
// in one write, then waits to be ended, as the door waits for its first key. It puts the
// terminal in raw mode first, as the door does, so that the bytes arrive as they were sent.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <string>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  std::string bytes;
  char buf[65536];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<size_t>(n));
  close(fd);
  termios t{};
  if (tcgetattr(1, &t) == 0) {
    cfmakeraw(&t);
    tcsetattr(1, TCSANOW, &t);
  }
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = write(1, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return 1;
    done += static_cast<size_t>(n);
  }
  pause();
  return 0;
}
