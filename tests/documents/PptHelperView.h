// The presentation helper's side of the shared block for the tests: a second handle and view
// of the named memory, read and written through the block's offsets.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "PptShareBlock.h"
#include "win/FileApi.h"
#include "win/WinError.h"

namespace folio::test {

class HelperView {
public:
    HelperView() {
        m_hMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        static_cast<DWORD>(PptShareBlock::kBlockSize), PptShareBlock::kName);
        m_dwError = GetLastError();
        m_pView = static_cast<BYTE*>(MapViewOfFile(m_hMapping, FILE_MAP_ALL_ACCESS, 0, 0, PptShareBlock::kBlockSize));
    }
    ~HelperView() {
        UnmapViewOfFile(m_pView);
        CloseHandle(m_hMapping);
    }
    HelperView(const HelperView&) = delete;
    HelperView& operator=(const HelperView&) = delete;

    bool Existed() const { return m_dwError == ERROR_ALREADY_EXISTS; }
    BYTE* Bytes() { return m_pView; }
    // A word of the block by its offset from the block's start.
    DWORD Word(std::size_t offset) const { return PptShareBlock::ReadWord(m_pView, offset); }
    void SetWord(std::size_t offset, DWORD value) { PptShareBlock::WriteWord(m_pView, offset, value); }
    // The command record's text field at the offset.
    std::wstring CommandText(std::size_t offset) const {
        return PptShareBlock::ReadText<std::wstring>(m_pView, offset, PptShareBlock::kTextChars);
    }
    // The helper took the command.
    void TakeCommand() { SetWord(PptShareBlock::Cmd::kCode, 0); }
    // A callback record from its words; the code is written last.
    void Callback(DWORD dwCode, const std::vector<std::pair<std::size_t, DWORD>>& words) {
        BYTE* pRecord = m_pView + PptShareBlock::kCallbackOffset;
        std::memset(pRecord, 0, PptShareBlock::kCallbackSize);
        for (const auto& [offset, value] : words) PptShareBlock::WriteWord(pRecord, offset, value);
        PptShareBlock::WriteWord(pRecord, PptShareBlock::Cb::kCode, dwCode);
    }

private:
    HANDLE m_hMapping = nullptr;
    DWORD m_dwError = 0;
    BYTE* m_pView = nullptr;
};

}  // namespace folio::test
