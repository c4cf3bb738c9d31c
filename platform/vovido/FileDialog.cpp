#include "vovido/FileDialog.h"

#include <deque>
#include <mutex>
#include <utility>

namespace {

constexpr INT kCancelled = 2;

struct DialogWorld {
    std::mutex lock;
    std::deque<std::pair<INT, std::wstring>> answers;
    std::vector<vovido::sim::FileDialogShown> shown;
};

DialogWorld& World() {
    static auto* world = new DialogWorld;  // never destroyed: read until the process ends
    return *world;
}

}  // namespace

CJMFileDialog::CJMFileDialog(BOOL bOpen, LPCWSTR, LPCWSTR, LPCWSTR, DWORD dwFlags, LPCWSTR pszFilter, HWND hParent,
                             INT, void*)
    : m_bOpen(bOpen), m_dwFlags(dwFlags), m_strFilter(pszFilter != nullptr ? pszFilter : L""), m_hParent(hParent) {}

INT CJMFileDialog::DoModal() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().shown.push_back({m_bOpen != FALSE, m_dwFlags, m_strFilter.GetString(), m_hParent});
    if (World().answers.empty()) return kCancelled;
    auto [nResult, path] = std::move(World().answers.front());
    World().answers.pop_front();
    m_strPath = path.c_str();
    return nResult;
}

CJMStringW CJMFileDialog::GetPathName() const { return m_strPath; }

namespace vovido::sim {

void QueueFileDialogAnswer(INT nResult, const std::wstring& path) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().answers.emplace_back(nResult, path);
}

std::vector<FileDialogShown> FileDialogs() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().shown;
}

void ClearFileDialogs() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().shown.clear();
    World().answers.clear();
}

}  // namespace vovido::sim
