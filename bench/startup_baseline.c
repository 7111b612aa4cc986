/* The start-up benchmark's baseline: a C program that reads two files and writes one, as
 * polychar patch does, and nothing else. startup_baseline A B OUT */
#include <stdio.h>
#include <stdlib.h>

static long Read(const char* Path, char* Buffer, long Size) {
    FILE* f = fopen(Path, "rb");
    if (f == NULL)
        return -1;
    const long n = (long)fread(Buffer, 1, (size_t)Size, f);
    fclose(f);
    return n;
}

int main(int argc, char** argv) {
    enum { Cap = 64 << 20 };
    if (argc != 4)
        return 2;
    char* image = malloc(Cap);
    char* patch = malloc(Cap);
    const long n = Read(argv[1], image, Cap);
    if (image == NULL || patch == NULL || n < 0 || Read(argv[2], patch, Cap) < 0)
        return 1;
    FILE* out = fopen(argv[3], "wb");
    if (out == NULL || fwrite(image, 1, (size_t)n, out) != (size_t)n || fclose(out) != 0)
        return 1;
    return 0;
}
