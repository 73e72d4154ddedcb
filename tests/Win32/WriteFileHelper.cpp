// Started by the tests: waits a little, writes "done" into the file named by
// its argument and ends, so that a caller that did not wait finds no file.
// Installed as the main program, it is started with the indexing switch "/I"
// and then writes "indexed.txt" into its working folder.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Sleep(300);
  std::FILE* file = std::fopen(std::strcmp(argv[1], "/I") == 0 ? "indexed.txt" : argv[1], "wb");
  if (!file) return 1;
  std::fputs("done", file);
  std::fclose(file);
  return 0;
}
