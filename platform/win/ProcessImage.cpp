#include "win/ProcessImage.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "win/Detail.h"
#include "win/Module.h"
#include "win/ToolHelp.h"
#include "win/Process.h"
#include "win/ProcessImageSim.h"
#include "win/WinError.h"

namespace {

constexpr wchar_t kDefaultImageFolder[] = L"\\Device\\HarddiskVolume1\\Programs\\";
constexpr wchar_t kCurrentDrive[] = L"C:";
constexpr wchar_t kTranslation[] = L"\\VarFileInfo\\Translation";
// The resource's bytes: a mark, the count, then each value as a key, its bytes, 4-aligned.
constexpr DWORD kBlockMark = 0x52455646;  // "FVER"

struct Images {
    std::mutex mu;
    std::map<DWORD, std::wstring> imagePaths;
    std::vector<std::pair<std::wstring, std::wstring>> drives;
    std::map<std::wstring, std::vector<BYTE>> versions;  // by lower-case path
    Images() { ResetLocked(); }
    void ResetLocked() {
        imagePaths.clear();
        versions.clear();
        drives = {{L"C:", L"\\Device\\HarddiskVolume1"}};
    }
};

Images& TheImages() {
    static auto* images = new Images;
    return *images;
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::wstring FullPath(LPCWSTR pszPath) {
    std::wstring path = pszPath != nullptr ? pszPath : L"";
    if (!path.empty() && path[0] == L'\\' && (path.size() < 2 || path[1] != L'\\')) path = kCurrentDrive + path;
    return Lower(path);
}

void Append(std::vector<BYTE>& block, const void* pData, std::size_t cb) {
    const BYTE* p = static_cast<const BYTE*>(pData);
    block.insert(block.end(), p, p + cb);
    while (block.size() % 4 != 0) block.push_back(0);
}

void AppendValue(std::vector<BYTE>& block, const std::wstring& key, const void* pValue, DWORD cbValue) {
    const DWORD head[2] = {static_cast<DWORD>(key.size()), cbValue};
    Append(block, head, sizeof head);
    Append(block, key.data(), key.size() * sizeof(wchar_t));
    Append(block, pValue, cbValue);
}

std::wstring Hex4(WORD w) {
    wchar_t text[8] = {};
    static constexpr wchar_t kDigits[] = L"0123456789abcdef";
    for (int i = 0; i < 4; ++i) text[i] = kDigits[(w >> (12 - 4 * i)) & 0xF];
    return text;
}

std::vector<BYTE> BlockOf(const win::sim::FileVersion& version) {
    std::vector<BYTE> block;
    const DWORD head[2] = {kBlockMark, static_cast<DWORD>(1 + version.texts.size())};
    Append(block, head, sizeof head);
    std::vector<WORD> pairs;
    for (const auto& [wLanguage, wCodePage] : version.translations) {
        pairs.push_back(wLanguage);
        pairs.push_back(wCodePage);
    }
    AppendValue(block, kTranslation, pairs.data(), static_cast<DWORD>(pairs.size() * sizeof(WORD)));
    for (const win::sim::FileVersion::Text& text : version.texts) {
        const std::wstring key =
            L"\\StringFileInfo\\" + Hex4(text.wLanguage) + Hex4(text.wCodePage) + L"\\" + text.name;
        AppendValue(block, key, text.value.c_str(), static_cast<DWORD>((text.value.size() + 1) * sizeof(wchar_t)));
    }
    return block;
}

}  // namespace

DWORD GetProcessImageFileNameW(HANDLE hProcess, LPWSTR pszImageFileName, DWORD nSize) {
    if (pszImageFileName == nullptr || nSize == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DWORD dwProcessId = 0, dwAccess = 0;
    std::wstring exeFile;
    if (!win::detail::OpenProcessOf(hProcess, &dwProcessId, &dwAccess) ||
        (dwAccess & PROCESS_QUERY_INFORMATION) == 0 || !win::detail::ProcessExeFile(dwProcessId, &exeFile)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    std::wstring path;
    {
        Images& images = TheImages();
        std::lock_guard<std::mutex> lock(images.mu);
        auto it = images.imagePaths.find(dwProcessId);
        path = it != images.imagePaths.end() ? it->second : kDefaultImageFolder + exeFile;
    }
    const std::size_t n = std::min<std::size_t>(path.size(), nSize - 1);
    path.copy(pszImageFileName, n);
    pszImageFileName[n] = L'\0';
    return static_cast<DWORD>(n);
}

BOOL QueryFullProcessImageNameW(HANDLE hProcess, DWORD /*dwFlags*/, LPWSTR pszExeName, DWORD* pdwSize) {
    if (pszExeName == nullptr || pdwSize == nullptr || *pdwSize == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    wchar_t device[MAX_PATH] = {};
    if (GetProcessImageFileNameW(hProcess, device, MAX_PATH) == 0) return FALSE;
    std::wstring path = device;
    {
        Images& images = TheImages();
        std::lock_guard<std::mutex> lock(images.mu);
        for (const auto& [drive, prefix] : images.drives) {
            if (path.size() > prefix.size() && Lower(path.substr(0, prefix.size())) == Lower(prefix) &&
                path[prefix.size()] == L'\\') {
                path = drive + path.substr(prefix.size());
                break;
            }
        }
    }
    if (path.size() + 1 > *pdwSize) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    path.copy(pszExeName, path.size());
    pszExeName[path.size()] = L'\0';
    *pdwSize = static_cast<DWORD>(path.size());
    return TRUE;
}

DWORD QueryDosDeviceW(LPCWSTR pszDeviceName, LPWSTR pszTargetPath, DWORD ucchMax) {
    if (pszDeviceName == nullptr || pszTargetPath == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Images& images = TheImages();
    std::lock_guard<std::mutex> lock(images.mu);
    const std::wstring name = Lower(pszDeviceName);
    for (const auto& [drive, device] : images.drives) {
        if (Lower(drive) != name) continue;
        if (device.size() + 2 > ucchMax) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        device.copy(pszTargetPath, device.size());
        pszTargetPath[device.size()] = L'\0';
        pszTargetPath[device.size() + 1] = L'\0';
        return static_cast<DWORD>(device.size() + 2);
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
}

DWORD GetFileVersionInfoSizeW(LPCWSTR pszFileName, DWORD* pdwHandle) {
    if (pdwHandle != nullptr) *pdwHandle = 0;
    Images& images = TheImages();
    std::lock_guard<std::mutex> lock(images.mu);
    auto it = images.versions.find(FullPath(pszFileName));
    if (it == images.versions.end()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    return static_cast<DWORD>(it->second.size());
}

BOOL GetFileVersionInfoW(LPCWSTR pszFileName, DWORD /*dwHandle*/, DWORD dwLen, LPVOID pData) {
    if (pData == nullptr) return FALSE;
    Images& images = TheImages();
    std::lock_guard<std::mutex> lock(images.mu);
    auto it = images.versions.find(FullPath(pszFileName));
    if (it == images.versions.end()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if (dwLen < it->second.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(pData, it->second.data(), it->second.size());
    return TRUE;
}

BOOL VerQueryValueW(LPCVOID pBlock, LPCWSTR pszSubBlock, LPVOID* ppBuffer, UINT* puLen) {
    if (pBlock == nullptr || pszSubBlock == nullptr || ppBuffer == nullptr || puLen == nullptr) return FALSE;
    const BYTE* p = static_cast<const BYTE*>(pBlock);
    DWORD head[2] = {};
    std::memcpy(head, p, sizeof head);
    if (head[0] != kBlockMark) return FALSE;
    p += sizeof head;
    const std::wstring wanted = Lower(pszSubBlock);
    const auto aligned = [](DWORD cb) { return (cb + 3) / 4 * 4; };
    for (DWORD i = 0; i < head[1]; ++i) {
        DWORD entry[2] = {};
        std::memcpy(entry, p, sizeof entry);
        p += sizeof entry;
        std::wstring key(entry[0], L'\0');
        std::memcpy(key.data(), p, entry[0] * sizeof(wchar_t));
        p += aligned(static_cast<DWORD>(entry[0] * sizeof(wchar_t)));
        if (Lower(key) == wanted) {
            *ppBuffer = const_cast<BYTE*>(p);
            const bool bText = key != kTranslation;
            *puLen = bText ? entry[1] / sizeof(wchar_t) : entry[1];
            return TRUE;
        }
        p += aligned(entry[1]);
    }
    return FALSE;
}

namespace win::sim {

void SetProcessImagePath(DWORD dwProcessId, const std::wstring& devicePath) {
    Images& images = TheImages();
    std::lock_guard<std::mutex> lock(images.mu);
    images.imagePaths[dwProcessId] = devicePath;
}

void SetDosDevices(std::vector<std::pair<std::wstring, std::wstring>> drives) {
    Images& images = TheImages();
    std::lock_guard<std::mutex> lock(images.mu);
    images.drives = std::move(drives);
}

void SetFileVersion(const std::wstring& path, FileVersion version) {
    Images& images = TheImages();
    std::lock_guard<std::mutex> lock(images.mu);
    images.versions[FullPath(path.c_str())] = BlockOf(version);
}

void ResetProcessImages() {
    Images& images = TheImages();
    std::lock_guard<std::mutex> lock(images.mu);
    images.ResetLocked();
}

}  // namespace win::sim
