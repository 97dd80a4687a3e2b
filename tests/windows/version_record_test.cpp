// SPDX-License-Identifier: MIT
// The program's resource script, compiled by windres and linked into this
// test: its German version record and its icon, read back as Windows reads
// them from an .exe.
#include "tickwerk_version.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// Two routes lead to the resources: the version record is read from the executable's file on disk,
// found by its own path, while the language tag and the icon are asked of the loaded module. The
// record comes back as one raw block of bytes, and later queries return pointers into it, so it
// must outlive them. An empty vector means the record could not be found or read, and the caller
// has to rule that out before querying.
std::vector<unsigned char> ownVersionRecord() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<unsigned char> record(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, record.data()))
        record.clear();
    return record;
}

// The key's block name is the language and code page in hex: 0407, then 04b0, which is 1200. A
// missing or empty entry yields "(none)", so a comparison fails with a readable value. The result
// is a copy, independent of the record.
std::wstring stringValue(const std::vector<unsigned char>& record, const std::wstring& name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring key = L"\\StringFileInfo\\040704b0\\" + name;
    if (!VerQueryValueW(record.data(), key.c_str(), &value, &length) || length == 0)
        return L"(none)";
    return static_cast<const wchar_t*>(value);
}

TEST(VersionRecordTest, IsGermanAndNamesTheProductAndVersion) {
    const std::vector<unsigned char> record = ownVersionRecord();
    ASSERT_FALSE(record.empty());

    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", &value, &length));
    // Counted in bytes: 4 means exactly one pair of language and code page, so both reads below
    // stay in bounds.
    ASSERT_EQ(length, 2 * sizeof(WORD));
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(translation[0], 0x0407); // German (Germany)
    EXPECT_EQ(translation[1], 1200);   // UTF-16

    // The empty wide literal before each macro makes the joined string wide.
    const struct {
        const wchar_t* name;
        const wchar_t* expected;
    } strings[] = {
        {L"ProductName", L"" TICKWERK_PRODUCT_NAME},
        {L"FileVersion", L"" TICKWERK_FILE_VERSION},
        {L"ProductVersion", L"" TICKWERK_FILE_VERSION},
        {L"FileDescription", L"" TICKWERK_DESCRIPTION},
        {L"OriginalFilename", L"" TICKWERK_PROGRAM ".exe"},
        {L"Comments", L"Programmiert von " TICKWERK_AUTHOR ", " TICKWERK_WEBSITE},
        {L"LegalCopyright", L"\u00a9 " TICKWERK_RELEASE_YEAR " " TICKWERK_AUTHOR_NAME},
    };
    for (const auto& s : strings) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(s.name)));
        EXPECT_EQ(stringValue(record, s.name), s.expected);
    }

    // The root block holds the fixed, binary part of the record; version 1.2 would stand there as
    // 0x00010002.
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDU);
    // The major version in the high word, the minor in the low.
    constexpr DWORD version = (TICKWERK_VERSION_MAJOR << 16) | TICKWERK_VERSION_MINOR;
    EXPECT_EQ(fixed->dwFileVersionMS, version);
    EXPECT_EQ(fixed->dwProductVersionMS, version);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

// Returning TRUE keeps the enumeration going, so a second language would be collected too.
BOOL CALLBACK addLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR languages) {
    reinterpret_cast<std::vector<WORD>*>(languages)->push_back(language);
    return TRUE;
}

// The record's own tag, which Explorer and resource tools show as its
// language, says German (Germany) as its strings' block does.
TEST(VersionRecordTest, IsTaggedGermanGermany) {
    std::vector<WORD> languages;
    // The call finishes before it returns, so passing a local's address is sound. If it fails, the
    // list stays empty and the comparison below fails.
    EnumResourceLanguagesW(nullptr, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(VS_VERSION_INFO),
                           addLanguage, reinterpret_cast<LONG_PTR>(&languages));
    EXPECT_EQ(languages, std::vector<WORD>{MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)}); // 1031
}

TEST(VersionRecordTest, CarriesTheProgramIconInBothSizes) {
    for (const int size : {16, 32}) {
        SCOPED_TRACE(size);
        const auto icon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), L"IDI_ICON1", IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        // Should this fail, the zeroed bitmap fails the size checks.
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
        // GetIconInfo made both bitmaps for the caller, so they are freed separately from the
        // icon.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

} // namespace
