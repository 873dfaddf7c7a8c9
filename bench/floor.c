/* The floor of the start-up figure: a C program that does nothing but put its terminal in raw
 * mode, as the door does, and write the bytes of a file (what the door sent up to the last
 * byte of its title screen) to its standard output in one write, then wait to be ended, as
 * the door waits for its first key. It is linked the way a C program is by default. */
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

int main(int argc, char** argv) {
  static char bytes[1 << 16];
  size_t size = 0;
  if (argc != 2) return 2;
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  for (ssize_t n; size < sizeof bytes && (n = read(fd, bytes + size, sizeof bytes - size)) > 0;)
    size += (size_t)n;
  close(fd);
  struct termios t;
  if (tcgetattr(1, &t) == 0) {
    cfmakeraw(&t);
    tcsetattr(1, TCSANOW, &t);
  }
  for (size_t done = 0; done < size;) {
    ssize_t n = write(1, bytes + done, size - done);
    if (n <= 0) return 1;
    done += (size_t)n;
  }
  pause();
  return 0;
}
