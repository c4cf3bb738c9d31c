/*
 * Carries Win32-style file calls over to POSIX descriptors and keeps the bookkeeping that the sim
 * functions set and read. An opening call wraps a descriptor, a search result or a mapping in a
 * shared object and registers it for a handle; later calls look the object up by handle and
 * expected type, and hold a reference while they work. Write limits, live views, named sections
 * and debugger text share one State, which is touched under its mutex.
 */
#include "win/FileApi.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cwchar>
#include <cwctype>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "win/Detail.h"
#include "win/FileSim.h"
#include "win/KernelObjects.h"

namespace {

// Takes each wchar_t as a whole code point and does not join surrogate pairs. U+20AC, for example,
// falls in the three-byte range and becomes E2 82 AC.
std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Turns directory entry names back into wide text. Each pass consumes at least one byte, so the
// loop ends on malformed names too: a stray continuation byte passes through as the character of
// the same value.
std::wstring FromUtf8(const std::string& text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        char32_t c = b;
        std::size_t n = 1;
        if (b >= 0xF0 && i + 3 < text.size() + 0) {
            c = ((b & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) | ((text[i + 2] & 0x3Fu) << 6) | (text[i + 3] & 0x3Fu);
            n = 4;
        } else if (b >= 0xE0 && i + 2 < text.size()) {
            c = ((b & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu);
            n = 3;
        } else if (b >= 0xC0 && i + 1 < text.size()) {
            c = ((b & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu);
            n = 2;
        }
        out += static_cast<wchar_t>(c);
        i += n;
    }
    return out;
}

std::string NativePath(LPCWSTR pszPath) { return win::detail::NativePath(pszPath); }

// Reads errno, so it must run straight after the failing system call, before another one can
// change the value. Codes without a case become ERROR_INVALID_PARAMETER.
void SetErrnoError() {
    switch (errno) {
    case ENOENT: SetLastError(ERROR_FILE_NOT_FOUND); break;
    case ENOTDIR: SetLastError(ERROR_PATH_NOT_FOUND); break;
    case EEXIST: SetLastError(ERROR_FILE_EXISTS); break;
    case ENOSPC: SetLastError(ERROR_DISK_FULL); break;
    case EACCES:
    case EPERM: SetLastError(ERROR_ACCESS_DENIED); break;
    default: SetLastError(ERROR_INVALID_PARAMETER); break;
    }
}

struct FileObject : win::detail::KernelObject {
    int fd = -1;
    std::string path;
    // fd is still -1 when open failed, and there is nothing to close. When CreateFileW turns a
    // directory away, this destructor is what releases the descriptor.
    ~FileObject() override {
        if (fd >= 0) ::close(fd);
    }
};

// The memory of a named mapping backed by the paging file; it lives while a handle or a view
// holds it.
struct PagedSection {
    // Sized once at creation and not resized later: views are raw pointers into this buffer, and a
    // reallocation would leave them dangling.
    std::vector<unsigned char> bytes;
};

struct MappingObject : win::detail::KernelObject {
    std::shared_ptr<FileObject> file;  // keeps the descriptor open while the mapping lives
    std::shared_ptr<PagedSection> section;  // set instead of `file` for a paging-file mapping
    std::size_t size = 0;
};

// A snapshot of the matches, filled by FindFirstFileW. Files made or deleted during the walk do
// not change it.
struct FindObject : win::detail::KernelObject {
    std::vector<WIN32_FIND_DATAW> entries;
    std::size_t next = 0;
};

struct State {
    std::mutex mu;
    // A path without an entry is unlimited. An entry that has run down to 0 stays in the map and
    // refuses further bytes until it is set again or cleared.
    std::map<std::string, ULONGLONG> writeLimits;  // native path -> bytes still to be written
    // File views by address, with the length that munmap needs and UnmapViewOfFile is not given.
    std::map<const void*, std::size_t> views;
    // Views of paging-file sections: one entry per view (several may share one address).
    std::multimap<const void*, std::shared_ptr<PagedSection>> sectionViews;
    // Weak, so a name alone does not keep memory alive. Once the last handle and view are gone,
    // lock() gives null and the name starts afresh with zeroed memory.
    std::map<std::wstring, std::weak_ptr<PagedSection>> sections;  // by name
    std::vector<std::wstring> debugOutput;
};

State& TheState() {
    static auto* state = new State;
    return *state;
}

// Matches the whole text, not a part of it. With "a*.jpg" and "Ab.JPG", 'a' meets 'A', the star
// takes 'b' and the rest agrees without regard to case. A dot is an ordinary character, so "*.*"
// needs one in the name.
bool WildcardMatch(const wchar_t* pattern, const wchar_t* text) {
    if (*pattern == L'\0') return *text == L'\0';
    // The star first tries to match nothing, then swallows one character and tries again; the
    // check for the terminator keeps it from running past the end of the text.
    if (*pattern == L'*') return WildcardMatch(pattern + 1, text) || (*text != L'\0' && WildcardMatch(pattern, text + 1));
    if (*text == L'\0') return false;
    if (*pattern != L'?' && std::towlower(*pattern) != std::towlower(*text)) return false;
    return WildcardMatch(pattern + 1, text + 1);
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

void CopyName(const std::wstring& name, WCHAR (&out)[MAX_PATH]) {
    const std::size_t n = std::min<std::size_t>(name.size(), MAX_PATH - 1);
    std::copy_n(name.begin(), n, out);
    out[n] = L'\0';
}

}  // namespace

namespace win::detail {

// Turns backslashes into slashes and shrinks each run of them to one, so "a\\\\b\\/c" becomes
// "a/b/c". WriteFile looks up limits by comparing these strings, so a limit has to be set with the
// same relative or absolute form of the path that opens the file.
std::string NativePath(const std::wstring& path) {
    std::wstring out;
    for (wchar_t c : path) {
        if (c == L'\\') c = L'/';
        if (!(c == L'/' && !out.empty() && out.back() == L'/')) out += c;
    }
    return Utf8(out);
}

}  // namespace win::detail

HANDLE CreateFileW(LPCWSTR pszPath, DWORD dwDesiredAccess, DWORD, void*, DWORD dwCreationDisposition, DWORD, HANDLE) {
    if (pszPath == nullptr || *pszPath == L'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // Access without any of these bits still opens the file, for reading.
    const bool write = (dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL)) != 0;
    const bool read = (dwDesiredAccess & (GENERIC_READ | GENERIC_ALL)) != 0;
    int flags = write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY;
    switch (dwCreationDisposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case OPEN_EXISTING: break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
    }
    auto file = std::make_shared<FileObject>();
    file->path = NativePath(pszPath);
    file->fd = ::open(file->path.c_str(), flags | O_CLOEXEC, 0644);
    if (file->fd < 0) {
        SetErrnoError();
        return INVALID_HANDLE_VALUE;
    }
    struct stat st {};
    // open() accepts a directory for reading, so the check has to follow it.
    if (::fstat(file->fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return win::detail::AddKernelHandle(file);
}

BOOL ReadFile(HANDLE hFile, LPVOID pBuffer, DWORD dwToRead, DWORD* pdwRead, void*) {
    // Cleared first, so that a failing call reports no bytes.
    if (pdwRead != nullptr) *pdwRead = 0;
    auto file = win::detail::KernelObjectAs<FileObject>(hFile);
    if (file == nullptr || (pBuffer == nullptr && dwToRead != 0)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    DWORD done = 0;
    // read() may deliver less than asked, so the loop goes on until the buffer is full or a result
    // of 0 marks the end of the file. Asking for 100 bytes with 40 left gives TRUE and a count of
    // 40; at the end itself it gives TRUE and 0.
    while (done < dwToRead) {
        const ssize_t n = ::read(file->fd, static_cast<BYTE*>(pBuffer) + done, dwToRead - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetErrnoError();
            return FALSE;
        }
        if (n == 0) break;
        done += static_cast<DWORD>(n);
    }
    if (pdwRead != nullptr) *pdwRead = done;
    return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID pBuffer, DWORD dwToWrite, DWORD* pdwWritten, void*) {
    if (pdwWritten != nullptr) *pdwWritten = 0;
    auto file = win::detail::KernelObjectAs<FileObject>(hFile);
    if (file == nullptr || (pBuffer == nullptr && dwToWrite != 0)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    DWORD allowed = dwToWrite;
    {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mu);
        auto it = s.writeLimits.find(file->path);
        if (it != s.writeLimits.end()) {
            // The share is taken off the limit under the lock before writing, so two threads
            // cannot spend the same bytes. With 10 left and 25 asked for, allowed becomes 10 and
            // the limit 0; the 10 bytes are written and the call ends in ERROR_DISK_FULL.
            allowed = static_cast<DWORD>(std::min<ULONGLONG>(allowed, it->second));
            it->second -= allowed;
        }
    }
    DWORD done = 0;
    while (done < allowed) {
        const ssize_t n = ::write(file->fd, static_cast<const BYTE*>(pBuffer) + done, allowed - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            SetErrnoError();
            // Bytes from earlier passes are already in the file, so the caller gets their count
            // along with the failure.
            if (pdwWritten != nullptr) *pdwWritten = done;
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    if (pdwWritten != nullptr) *pdwWritten = done;
    // The loop ends normally with done equal to allowed, so a shortfall here comes from the limit.
    if (done < dwToWrite) {
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistance, LONG* plDistanceHigh, DWORD dwMoveMethod) {
    auto file = win::detail::KernelObjectAs<FileObject>(hFile);
    if (file == nullptr || dwMoveMethod > FILE_END) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_SET_FILE_POINTER;
    }
    // Alone, the low part is a signed distance: -4 moves back four bytes. With a high part the two
    // form one 64-bit number, and the low half must be taken as unsigned, or its sign extension
    // would overwrite the high half.
    off_t distance = lDistance;
    if (plDistanceHigh != nullptr)
        distance = static_cast<off_t>((static_cast<ULONGLONG>(static_cast<DWORD>(*plDistanceHigh)) << 32) |
                                      static_cast<DWORD>(lDistance));
    const int whence = dwMoveMethod == FILE_BEGIN ? SEEK_SET : dwMoveMethod == FILE_CURRENT ? SEEK_CUR : SEEK_END;
    const off_t at = ::lseek(file->fd, distance, whence);
    if (at < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (plDistanceHigh != nullptr) *plDistanceHigh = static_cast<LONG>(static_cast<ULONGLONG>(at) >> 32);
    // A valid position can have 0xFFFFFFFF as its low half, the same value as
    // INVALID_SET_FILE_POINTER. Clearing the last error lets a caller tell the two apart.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(at);
}

BOOL SetEndOfFile(HANDLE hFile) {
    auto file = win::detail::KernelObjectAs<FileObject>(hFile);
    if (file == nullptr) return FALSE;
    // A seek by 0 reads the position without moving it. The file is cut or extended to that
    // position, so callers place it with SetFilePointer first.
    const off_t at = ::lseek(file->fd, 0, SEEK_CUR);
    return at >= 0 && ::ftruncate(file->fd, at) == 0 ? TRUE : FALSE;
}

DWORD GetFileSize(HANDLE hFile, DWORD* pdwSizeHigh) {
    auto file = win::detail::KernelObjectAs<FileObject>(hFile);
    struct stat st {};
    if (file == nullptr || ::fstat(file->fd, &st) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_FILE_SIZE;
    }
    const auto size = static_cast<ULONGLONG>(st.st_size);
    // A size of 0x100000005 comes back as 1 here and 5 as the result. A caller that passes null
    // sees the low half alone.
    if (pdwSizeHigh != nullptr) *pdwSizeHigh = static_cast<DWORD>(size >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}

BOOL DeleteFileW(LPCWSTR pszPath) {
    if (pszPath == nullptr) return FALSE;
    if (::unlink(NativePath(pszPath).c_str()) != 0) {
        SetErrnoError();
        return FALSE;
    }
    return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR pszPath, void*) {
    if (pszPath == nullptr) return FALSE;
    if (::mkdir(NativePath(pszPath).c_str(), 0755) != 0) {
        SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR pszPath) {
    struct stat st {};
    // stat follows symbolic links: a link reports what its target is, and one whose target is gone
    // counts as absent.
    if (pszPath == nullptr || ::stat(NativePath(pszPath).c_str(), &st) != 0) return INVALID_FILE_ATTRIBUTES;
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

HANDLE FindFirstFileW(LPCWSTR pszPattern, WIN32_FIND_DATAW* pData) {
    if (pszPattern == nullptr || pData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::wstring pattern = pszPattern;
    std::replace(pattern.begin(), pattern.end(), L'\\', L'/');
    const std::size_t slash = pattern.rfind(L'/');
    const std::wstring folder = slash == std::wstring::npos ? L"." : pattern.substr(0, slash + 1);
    const std::wstring mask = slash == std::wstring::npos ? pattern : pattern.substr(slash + 1);
    DIR* dir = ::opendir(NativePath(folder.c_str()).c_str());
    if (dir == nullptr) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto find = std::make_shared<FindObject>();
    const std::string nativeFolder = NativePath(folder.c_str());
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::wstring wname = FromUtf8(name);
        if (!WildcardMatch(mask.c_str(), wname.c_str())) continue;
        WIN32_FIND_DATAW data{};
        struct stat st {};
        // An entry whose stat fails, such as a link without a target, is still listed, with
        // attributes and size left at 0.
        if (::stat((nativeFolder + "/" + name).c_str(), &st) == 0) {
            data.dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
            data.nFileSizeHigh = static_cast<DWORD>(static_cast<ULONGLONG>(st.st_size) >> 32);
            data.nFileSizeLow = static_cast<DWORD>(st.st_size);
        }
        CopyName(wname, data.cFileName);
        find->entries.push_back(data);
    }
    ::closedir(dir);
    // readdir promises no order; sorting makes the walk repeatable.
    std::sort(find->entries.begin(), find->entries.end(), [](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
        return Lower(a.cFileName) < Lower(b.cFileName);
    });
    // No handle has been made at this point, so a search without matches leaves the caller nothing
    // to close.
    if (find->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *pData = find->entries[find->next++];
    // The first entry has already gone to pData and next is 1, so FindNextFileW goes on with the
    // second.
    return win::detail::AddKernelHandle(find);
}

BOOL FindNextFileW(HANDLE hFind, WIN32_FIND_DATAW* pData) {
    auto find = win::detail::KernelObjectAs<FindObject>(hFind);
    if (find == nullptr || pData == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Reaching the end does not close the handle; further calls keep giving ERROR_NO_MORE_FILES
    // until FindClose.
    if (find->next >= find->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *pData = find->entries[find->next++];
    return TRUE;
}

BOOL FindClose(HANDLE hFind) {
    // The type check keeps a file or mapping handle from being closed through this call.
    if (win::detail::KernelObjectAs<FindObject>(hFind) == nullptr) return FALSE;
    return win::detail::CloseKernelHandle(hFind) ? TRUE : FALSE;
}

static HANDLE CreatePagedMapping(ULONGLONG size, LPCWSTR pszName) {
    // Checked before the name is looked up, so even opening an existing section needs a size from
    // 1 to 2^30 bytes.
    if (size == 0 || size > (ULONGLONG{1} << 30)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto mapping = std::make_shared<MappingObject>();
    DWORD dwError = ERROR_SUCCESS;
    {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mu);
        std::shared_ptr<PagedSection> section;
        // A new name gets an empty weak_ptr from operator[], whose lock() is null just like that
        // of an expired one, so both cases go on to create. Lookup and insertion share one lock;
        // otherwise two callers could each make a section under the same name.
        if (pszName != nullptr) section = s.sections[pszName].lock();
        if (section != nullptr) {
            dwError = ERROR_ALREADY_EXISTS;
        } else {
            section = std::make_shared<PagedSection>();
            section->bytes.assign(static_cast<std::size_t>(size), 0);
            if (pszName != nullptr) s.sections[pszName] = section;
        }
        mapping->section = section;
        // Taken from the section, not from the request: asking for 100 bytes of an existing
        // 4096-byte section gives a mapping of 4096.
        mapping->size = section->bytes.size();
    }
    HANDLE h = win::detail::AddKernelHandle(mapping);
    // Set after the handle is made, so that nothing in between can replace ERROR_ALREADY_EXISTS,
    // the caller's sign that the memory is shared. For a new section it clears any older error.
    SetLastError(dwError);
    return h;
}

HANDLE CreateFileMappingW(HANDLE hFile, void*, DWORD, DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow,
                          LPCWSTR pszName) {
    if (hFile == INVALID_HANDLE_VALUE)
        return CreatePagedMapping((static_cast<ULONGLONG>(dwMaximumSizeHigh) << 32) | dwMaximumSizeLow, pszName);
    auto file = win::detail::KernelObjectAs<FileObject>(hFile);
    if (file == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(file->fd, &st) != 0) return nullptr;
    ULONGLONG size = (static_cast<ULONGLONG>(dwMaximumSizeHigh) << 32) | dwMaximumSizeLow;
    if (size == 0) size = static_cast<ULONGLONG>(st.st_size);
    if (size == 0) {  // an empty file cannot be mapped
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Grows the file first when the mapping is longer, because touching mapped pages that lie
    // wholly past the end of the file raises SIGBUS. A smaller size leaves the file's length
    // alone.
    if (size > static_cast<ULONGLONG>(st.st_size) && ::ftruncate(file->fd, static_cast<off_t>(size)) != 0) {
        SetErrnoError();
        return nullptr;
    }
    auto mapping = std::make_shared<MappingObject>();
    mapping->file = file;
    mapping->size = static_cast<std::size_t>(size);
    return win::detail::AddKernelHandle(mapping);
}

LPVOID MapViewOfFile(HANDLE hMapping, DWORD, DWORD dwFileOffsetHigh, DWORD dwFileOffsetLow,
                     SIZE_T dwNumberOfBytesToMap) {
    auto mapping = win::detail::KernelObjectAs<MappingObject>(hMapping);
    if (mapping == nullptr || dwFileOffsetHigh != 0 || dwFileOffsetLow != 0 || dwNumberOfBytesToMap > mapping->size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::size_t size = dwNumberOfBytesToMap == 0 ? mapping->size : dwNumberOfBytesToMap;
    if (mapping->section != nullptr) {
        // Views of a section point at the same buffer, so a write through one shows in the others.
        // The reference stored for each view keeps the memory alive after the mapping handle is
        // closed.
        void* view = mapping->section->bytes.data();
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mu);
        s.sectionViews.emplace(view, mapping->section);
        return view;
    }
    // Maps for reading and writing whatever access was asked for, so the file must have been
    // opened for both; otherwise mmap fails with EACCES, which becomes ERROR_ACCESS_DENIED.
    // MAP_SHARED carries writes through to the file.
    void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, mapping->file->fd, 0);
    if (view == MAP_FAILED) {
        SetErrnoError();
        return nullptr;
    }
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mu);
    s.views[view] = size;
    return view;
}

BOOL UnmapViewOfFile(LPCVOID pBaseAddress) {
    std::size_t size = 0;
    {
        State& s = TheState();
        std::lock_guard<std::mutex> lock(s.mu);
        if (auto view = s.sectionViews.find(pBaseAddress); view != s.sectionViews.end()) {
            // Erasing by iterator ends one view. Erasing by address would end all views of the
            // section at once and could free memory still in use.
            s.sectionViews.erase(view);
            return TRUE;
        }
        auto it = s.views.find(pBaseAddress);
        if (it == s.views.end()) return FALSE;
        size = it->second;
        // Removed before munmap: once the range is free, another thread's mmap may receive the
        // same address, and a later erase would drop that view's entry.
        s.views.erase(it);
    }
    return ::munmap(const_cast<void*>(pBaseAddress), size) == 0 ? TRUE : FALSE;
}

UINT GetTempFileNameW(LPCWSTR pszFolder, LPCWSTR pszPrefix, UINT uUnique, LPWSTR pszTempFileName) {
    if (pszFolder == nullptr || pszTempFileName == nullptr) return 0;
    std::wstring folder = pszFolder;
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    // Up to three characters of the prefix count: folder "tmp", prefix "abcd" and number 0x1F give
    // "tmp\\abc1F.TMP".
    const std::wstring prefix = pszPrefix == nullptr ? L"" : std::wstring(pszPrefix).substr(0, 3);
    // Starting from the process id makes it less likely that two processes try the same numbers.
    static std::atomic<UINT> s_next{static_cast<UINT>(::getpid()) & 0xFFFF};
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        // A number from the caller is used as it is, and no file is made or looked for.
        UINT number = uUnique != 0 ? uUnique : (s_next.fetch_add(1) & 0xFFFF);
        if (number == 0) continue;
        wchar_t hex[8];
        swprintf(hex, 8, L"%X", number);
        const std::wstring path = folder + prefix + hex + L".TMP";
        // The path may have at most MAX_PATH - 1 characters, which leaves room for the terminator.
        if (path.size() >= MAX_PATH) return 0;
        if (uUnique == 0) {
            // O_EXCL makes the test for a free name and the creation one step, so a name taken by
            // another process gives EEXIST and the next number is tried.
            const int fd = ::open(NativePath(path.c_str()).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) {
                SetErrnoError();
                return 0;
            }
            ::close(fd);
        }
        std::copy(path.begin(), path.end(), pszTempFileName);
        pszTempFileName[path.size()] = L'\0';
        return number;
    }
    return 0;
}

void OutputDebugStringW(LPCWSTR pszText) {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mu);
    // A null text is recorded as an empty entry, so each call adds one.
    s.debugOutput.emplace_back(pszText == nullptr ? L"" : pszText);
}

namespace win::sim {

void LimitWrites(const std::wstring& path, ULONGLONG u64Bytes) {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mu);
    // Replaces an earlier limit and counts from now on; bytes already in the file do not matter.
    s.writeLimits[NativePath(path.c_str())] = u64Bytes;
}

void ClearWriteLimits() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mu);
    // Dropping the entries makes the paths unlimited again, unlike a limit of 0.
    s.writeLimits.clear();
}

std::vector<std::wstring> DebugOutput() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mu);
    return s.debugOutput;
}

void ClearDebugOutput() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mu);
    s.debugOutput.clear();
}

std::size_t MappedViewCount() {
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mu);
    // Counts views, not mapping handles. Two views of one section count as two, although they
    // share an address.
    return s.views.size() + s.sectionViews.size();
}

}  // namespace win::sim
