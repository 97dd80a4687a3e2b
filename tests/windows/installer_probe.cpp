// SPDX-License-Identifier: MIT
// What a Windows user sees of the installer, read back through Windows:
//   installer_probe version FILE
//       the file's version record as Explorer's properties show it: its
//       language and code page ("translation 040704b0"), then each string
//       it has as "Name=value"
//   installer_probe pages INSTALLER TITLE
//       runs INSTALLER as a user who clicks the default button on every
//       page: prints each page's visible texts ("page 1", then one line a
//       control, a check box as "[x] text" or "[ ] text"), then waits for
//       the window titled TITLE that the finish page starts ("opened TITLE")
//       and closes it as its close button would ("closed TITLE")
// Exits with 0 when all went as described, else with 1.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void print(const std::wstring& line) {
    const std::wstring text = line + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()),
              &written, nullptr);
}

// Asked of the control itself: GetWindowText gives only the captions of
// another process's windows, not what its edit fields hold.
std::wstring windowText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    return text;
}

int printVersionRecord(const wchar_t* file) {
    DWORD ignored = 0;
    std::vector<unsigned char> record(GetFileVersionInfoSizeW(file, &ignored));
    if (record.empty() ||
        !GetFileVersionInfoW(file, 0, static_cast<DWORD>(record.size()), record.data())) {
        print(L"no version record");
        return 1;
    }
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
        length < 4)
        return 1;
    const auto* translation = static_cast<const WORD*>(value);
    wchar_t block[16];
    swprintf(block, 16, L"%04x%04x", translation[0], translation[1]);
    print(std::wstring(L"translation ") + block);
    for (const wchar_t* name :
         {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
          L"OriginalFilename", L"ProductName", L"ProductVersion", L"Comments"}) {
        const std::wstring key = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
        if (VerQueryValueW(record.data(), key.c_str(), &value, &length) && length > 0)
            print(std::wstring(name) + L"=" + static_cast<const wchar_t*>(value));
    }
    return 0;
}

// The installer's window: NSIS shows each page as a child dialog of its
// own, above the buttons "Zurück", the default one (IDOK) and "Abbrechen".
HWND pageOf(HWND installer) {
    return FindWindowExW(installer, nullptr, L"#32770", nullptr);
}

struct Search {
    DWORD process = 0;
    const wchar_t* title = nullptr;
    HWND found = nullptr;
};

HWND findWindow(DWORD process, const wchar_t* title) {
    Search search{process, title, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* s = reinterpret_cast<Search*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (!IsWindowVisible(window))
                return TRUE;
            if ((s->process != 0 && owner == s->process && pageOf(window)) ||
                (s->title != nullptr && windowText(window) == s->title)) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void printPage(HWND installer, int number) {
    print(L"page " + std::to_wstring(number));
    EnumChildWindows(
        installer,
        [](HWND control, LPARAM) -> BOOL {
            const std::wstring text = windowText(control);
            if (!IsWindowVisible(control) || text.empty())
                return TRUE;
            const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
            wchar_t name[64] = {};
            GetClassNameW(control, name, 64);
            const bool checkBox =
                std::wstring(name) == L"Button" && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX);
            if (checkBox)
                print(SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"[x] " + text
                                                                              : L"[ ] " + text);
            else
                print(text);
            return TRUE;
        },
        0);
}

int walkPages(const wchar_t* installerFile, const wchar_t* title) {
    std::wstring command = std::wstring(L"\"") + installerFile + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(installerFile, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        print(L"the installer did not start");
        return 1;
    }
    const ULONGLONG deadline = GetTickCount64() + 180000;
    HWND shown = nullptr;
    int pages = 0;
    while (WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT) {
        if (GetTickCount64() > deadline) {
            print(L"the installer did not finish");
            TerminateProcess(process.hProcess, 1);
            return 1;
        }
        const HWND installer = findWindow(process.dwProcessId, nullptr);
        const HWND page = installer ? pageOf(installer) : nullptr;
        const HWND button = installer ? GetDlgItem(installer, IDOK) : nullptr;
        if (!page || page == shown || !IsWindowVisible(button) || !IsWindowEnabled(button))
            continue;
        // A page that is only passed through (the files' progress) moves on
        // by itself.
        Sleep(500);
        if (pageOf(installer) != page || !IsWindowEnabled(button))
            continue;
        printPage(installer, ++pages);
        shown = page;
        PostMessageW(installer, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    print(L"installer exit code " + std::to_wstring(status));
    if (status != 0)
        return 1;

    HWND program = nullptr;
    while (!(program = findWindow(0, title)) && GetTickCount64() < deadline)
        Sleep(100);
    if (!program)
        return 1;
    print(std::wstring(L"opened ") + title);
    DWORD programId = 0;
    GetWindowThreadProcessId(program, &programId);
    const HANDLE running = OpenProcess(SYNCHRONIZE, FALSE, programId);
    PostMessageW(program, WM_CLOSE, 0, 0);
    if (!running || WaitForSingleObject(running, 30000) != WAIT_OBJECT_0)
        return 1;
    print(std::wstring(L"closed ") + title);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc == 3 && std::wstring(argv[1]) == L"version")
        return printVersionRecord(argv[2]);
    if (argc == 4 && std::wstring(argv[1]) == L"pages")
        return walkPages(argv[2], argv[3]);
    std::fputs("usage: installer_probe version FILE | pages INSTALLER TITLE\n", stderr);
    return 2;
}
