// The discussion entry's use of the chat toolbar's conference menu, kept to the calls the
// entry makes: the owner callback, the session type and report rows, the menu's extension
// points, its share of a document and its release. Until the menu itself is in this build
// the seam answers none of the menu's extension points and hands a document straight to the
// owner.
#pragma once

#include <array>

#include "com/Unknown.h"
#include "hearth/JMData.h"

// The owner callback of the conference menu: the action chosen (4 screen, 6 document, 9
// whiteboard) with its data.
struct VOnClickConfDropMenu {
    virtual HRESULT OnConfActionSelect(DWORD dwUin, DWORD eAction, IJMData* pData) = 0;

protected:
    ~VOnClickConfDropMenu() = default;
};

class CDiscDropMenu {
public:
    explicit CDiscDropMenu(VOnClickConfDropMenu* pOwner) : m_pOwner(pOwner) {}
    CDiscDropMenu(const CDiscDropMenu&) = delete;
    CDiscDropMenu& operator=(const CDiscDropMenu&) = delete;

    void SetSessionType(DWORD dwSessionType) { m_dwSessionType = dwSessionType; }
    DWORD SessionType() const { return m_dwSessionType; }
    // Rows 0 to 4: document, screen and whiteboard chosen, the share item and the audio item
    // clicked.
    std::array<LPCWSTR, 5>& GetReportIds() { return m_reportIds; }

    // The menu's answer at its extension points; FALSE for every other id.
    BOOL GetExtension(REFIID, IUnknown** ppOut) {
        if (ppOut != nullptr) *ppOut = nullptr;
        return FALSE;
    }
    // The document share of the menu: the owner hears action 6 with the bag.
    HRESULT ShareDoc(DWORD dwUin, IJMData* pData) {
        constexpr DWORD kActionDocument = 6;
        return m_pOwner != nullptr ? m_pOwner->OnConfActionSelect(dwUin, kActionDocument, pData) : E_FAIL;
    }
    // From now on no choice reaches the owner.
    void Uninit() { m_pOwner = nullptr; }

private:
    DWORD m_dwSessionType = 0;
    std::array<LPCWSTR, 5> m_reportIds{};
    VOnClickConfDropMenu* m_pOwner;
};
