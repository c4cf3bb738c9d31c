// CAIOToolbarConfDropMenu: the menu behind the conference buttons of the buddy and discussion
// chat toolbars and the share chooser of a running conference (include/ConfDropMenu.h). It
// answers the chat toolbar's questions about the conference items, pops the share menu or the
// choose window with its three choices under the clicked button, refuses on a weak machine or
// while another own share runs, and hands the chosen action to its owner. A plain member
// object of its owner; UI thread only.
#pragma once

#include "ConfDropMenu.h"
#include "ConfSessionID.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/ChooseWindowSinks.h"
#include "base/adapters/ZKListeners.h"
#include "com/ComPtr.h"
#include "vovido/MessageBox.h"

struct ICFFolioChooseWin;

class CAIOToolbarConfDropMenu final : public IConfDropMenu {
public:
    explicit CAIOToolbarConfDropMenu(VOnClickConfDropMenu* pOwner);
    ~CAIOToolbarConfDropMenu() override;
    CAIOToolbarConfDropMenu(const CAIOToolbarConfDropMenu&) = delete;
    CAIOToolbarConfDropMenu& operator=(const CAIOToolbarConfDropMenu&) = delete;

    void SetSessionType(DWORD dwSessionType) override { m_dwSessionType = dwSessionType; }
    DropMenuReportIds& GetReportIds() override { return m_reportIds; }
    BOOL GetExtension(REFIID point, IUnknown** ppListener) override;
    HRESULT ShareDoc(DWORD dwUin, IJMData* pData) override;
    HRESULT ShareScreen(DWORD dwUin) override;
    HRESULT PopupConferenceChooseWin(IZKFrame* pSourceFrame, DWORD dwUin) override;
    HRESULT UpdateConferenceChooseWin(DWORD dwUin) override;
    void Uninit() override;

    DWORD LastUin() const { return m_dwLastUin; }

private:
    // --- the chat-toolbar items ---
    HRESULT GetProperties(REFGUID guidItem, BSTR bsTarget, IJMData* pQuery, IJMData** ppProps);
    HRESULT OnItemEvent(REFGUID guidItem, LONG nEvent, IJMData* pData, IJMData* pQuery);
    HRESULT PopupShareMenu(IZKFrame* pSourceFrame, DWORD dwUin);
    HRESULT PopupAudioMenu(IZKFrame* pSourceFrame, DWORD dwUin);

    // --- choices ---
    HRESULT OnChoice(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnChooseEvent(INT nFlag, IJMData* pData);
    HRESULT ReStartScreenShare();
    void CloseChooseWin();
    HRESULT CallOwner(DWORD dwUin, INT nAction, IJMData* pData);

    // --- checks ---
    BOOL CheckForLowQualityPC(DWORD dwUin, HWND hWnd);
    BOOL CheckShareConflict(HWND hWnd, DWORD dwUin);
    ULONGLONG QueryShareState(DWORD dwUin) const;
    // The views of the session's video layout; FALSE without a session, panel or layout.
    BOOL GetVideoCount(DWORD dwUin, DWORD* pdwCount) const;
    // A buddy chat with the own account or 8888 gets the self-share tip: TRUE then.
    BOOL RefuseShareToSelf(DWORD dwUin);
    void SendReportRow(EDropMenuReport row) const;
    void SetChoiceButtons(BOOL bEnabled, BOOL bUseOwnTips);

    INT ChatType() const;
    tagConfSessionID SessionID(DWORD dwUin) const { return tagConfSessionID(dwUin, m_dwSessionType); }

    DWORD m_dwSessionType = 0;
    DWORD m_dwPptKinds = 0;
    CChooseWindowSinkPtr<CAIOToolbarConfDropMenu> m_spChooseSink{this};
    CZKElementExtPtr<CAIOToolbarConfDropMenu> m_spElementExt{this};
    CZKEventListenerHelper<CAIOToolbarConfDropMenu> m_listenerHelper{this};
    CJMComPtr<ICFFolioChooseWin> m_spChooseWin;
    VOnClickConfDropMenu* m_pOwner;
    CJMComPtr<IJMMessageBox> m_spConflictBox;
    DropMenuReportIds m_reportIds{};
    CReStartScreenShareSinkPtr<CAIOToolbarConfDropMenu> m_spRestartSink{this};
    DWORD m_dwLastUin = 0;
};
