#include <cstdio>

int main() {
  std::puts("woolwood");
  return 0;
}
