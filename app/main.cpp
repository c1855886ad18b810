// The executable xtgl: until the display lands it only says so.
#include <cstdio>

int main() {
  std::puts("xtgl: the display is not built yet.");
  return 1;
}
