/* Prints a file's version resource as Windows reads it: the fixed version, then each
 * string block's values in UTF-8, one "block name=value" a line.
 *   version_info FILE */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

/* Every block is paired with every name, giving twelve lines after the fixed version; a value that
   is missing or empty prints (none). */
static const char* const kBlocks[] = {"041504E2", "040904E4"};
static const char* const kNames[] = {"FileDescription", "FileVersion",  "InternalName",
                                     "OriginalFilename", "ProductName", "ProductVersion"};

static void PrintString(void* data, const char* block, const char* name)
{
    wchar_t path[128];
    wchar_t* value = NULL;
    UINT length = 0;
    char utf8[512];
    /* %hs writes the narrow block and name into the wide path, e.g.
       \StringFileInfo\<block>\FileVersion. */
    swprintf(path, 128, L"\\StringFileInfo\\%hs\\%hs", block, name);
    if (!VerQueryValueW(data, path, (void**)&value, &length) || length == 0) {
        printf("%s %s=(none)\n", block, name);
        return;
    }
    /* A length of -1 converts up to and including the terminator, so utf8 ends as a terminated
       string. */
    WideCharToMultiByte(CP_UTF8, 0, value, -1, utf8, sizeof utf8, NULL, NULL);
    printf("%s %s=%s\n", block, name, utf8);
}

int main(int argc, char** argv)
{
    DWORD handle = 0;
    /* Without exactly one argument, size stays 0 and data stays NULL, so the error branch runs
       without reading argv[1]. */
    DWORD size = argc == 2 ? GetFileVersionInfoSizeA(argv[1], &handle) : 0;
    void* data = size ? malloc(size) : NULL;
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT length = 0;
    size_t b, n;
    /* The root path "\" yields the VS_FIXEDFILEINFO block. */
    if (!data || !GetFileVersionInfoA(argv[1], 0, size, data) ||
        !VerQueryValueA(data, "\\", (void**)&fixed, &length)) {
        fprintf(stderr, "version_info: no version resource in %s\n", argc == 2 ? argv[1] : "(no file)");
        return 1;
    }
    /* Each 32-bit half holds two 16-bit parts, high word first: 0x00020001 and 0x00030004 print
       2.1.3.4. */
    printf("fixed %u.%u.%u.%u\n", (unsigned)HIWORD(fixed->dwFileVersionMS), (unsigned)LOWORD(fixed->dwFileVersionMS),
           (unsigned)HIWORD(fixed->dwFileVersionLS), (unsigned)LOWORD(fixed->dwFileVersionLS));
    for (b = 0; b < sizeof kBlocks / sizeof *kBlocks; ++b)
        for (n = 0; n < sizeof kNames / sizeof *kNames; ++n)
            PrintString(data, kBlocks[b], kNames[n]);
    free(data);
    return 0;
}
