// The module's windows under Wine, driven by messages.
//   ui_tests.exe [--artefacts=DIRECTORY] [GoogleTest options]
// Screenshots of the windows go to DIRECTORY as BMP files.
#include <gtest/gtest.h>

#include <cstring>

#include "WindowTestSupport.h"
#include "drivers/ModelList.h"
#include "ui/Win32Ui.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    constexpr char kOption[] = "--artefacts=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kOption, sizeof kOption - 1) == 0) {
            const char* path = argv[i] + sizeof kOption - 1;
            wchar_t wide[MAX_PATH] = {};
            MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
            ArtefactDirectory() = wide;
        }
    }
    RegisterModelList();
    InstallWin32Ui();
    const int result = RUN_ALL_TESTS();
    RemoveWin32Ui();
    return result;
}
