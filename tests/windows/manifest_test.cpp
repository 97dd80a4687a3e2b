// SPDX-License-Identifier: MIT
// The program's application manifest, compiled by windres and linked into
// this test as into the program: what Windows read of it when it started
// the process, asked of Windows itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

std::wstring windowsSetting(const wchar_t* space, const wchar_t* name) {
    wchar_t value[64] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, nullptr, space, name, value, 64, &written))
        return L"(none)";
    return value;
}

TEST(ManifestTest, RunsAsItsInvokerWithoutElevation) {
    // Asked of the process's default activation context (no handle), which
    // Windows built from the manifest.
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel{};
    SIZE_T size = 0;
    ASSERT_TRUE(QueryActCtxW(0, nullptr, nullptr, RunlevelInformationInActivationContext, &runLevel,
                             sizeof runLevel, &size));
    EXPECT_EQ(runLevel.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(runLevel.UiAccess, 0U);
}

// Written for Windows 10 and 11 (one id for both), it is told Windows' own
// version, where a program written for older ones is told 6.2.
TEST(ManifestTest, IsWrittenForWindows10And11) {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_TRUE(GetVersionExW(&version));
    EXPECT_EQ(version.dwMajorVersion, 10U);
}

// What Windows reads before the first window, so that it never stretches
// one as a bitmap.
TEST(ManifestTest, IsPerMonitorDpiAwareVersion2) {
    EXPECT_EQ(
        windowsSetting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
        L"PerMonitorV2");
    EXPECT_EQ(windowsSetting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
              L"true/pm");
}

} // namespace
