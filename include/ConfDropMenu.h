// The conference drop menu behind the conference buttons of the buddy and discussion chat
// toolbars and the share chooser of a running conference: a plain member object of its owner
// (the buddy and discussion entries, the toolbar manager logic), which hears the chosen action
// through VOnClickConfDropMenu.
//
//     class CMyEntry : public VOnClickConfDropMenu {
//         std::unique_ptr<IConfDropMenu> m_dropMenu = CreateConfDropMenu(this);
//         ...
//         m_dropMenu->SetSessionType(kConfSessionBuddy);
//         m_dropMenu->GetReportIds()[kDropMenuReportShareItem] = L"0X...";
//         ...
//         m_dropMenu->Uninit();   // in the owner's teardown, before the owner goes
//
// The entries build the class itself (entries/toolbar/AIOToolbarConfDropMenu.h); the logic
// layer, which cannot see entries/, makes one through CreateConfDropMenu.
#pragma once

#include <array>
#include <memory>

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

// The actions handed to the owner.
constexpr INT kConfActionShareScreen = 4;  // bag {"eShareMode" 3, "hChooseMonitor"}
constexpr INT kConfActionShareDoc = 6;     // bag {"strFilePath"}
constexpr INT kConfActionWhiteboard = 9;   // no bag

// Rows of the report-id table: a null row sends no report.
enum EDropMenuReport : std::size_t {
    kDropMenuReportDocChosen = 0,
    kDropMenuReportScreenChosen = 1,
    kDropMenuReportWhiteboardChosen = 2,
    kDropMenuReportShareItem = 3,
    kDropMenuReportAudioItem = 4,
    kDropMenuReportRows = 5,
};
using DropMenuReportIds = std::array<LPCWSTR, kDropMenuReportRows>;

// The owner's callback; the bag (may be null) is the menu's, to be read during the call.
class VOnClickConfDropMenu {
public:
    virtual HRESULT OnConfActionSelect(DWORD dwUin, INT nAction, IJMData* pData) = 0;

protected:
    ~VOnClickConfDropMenu() = default;
};

class IConfDropMenu {
public:
    virtual ~IConfDropMenu() = default;

    // 1 discussion, 2 buddy (0 at construction): the chat's account key, chat type and session.
    virtual void SetSessionType(DWORD dwSessionType) = 0;
    // The five report ids, filled by the owner after construction.
    virtual DropMenuReportIds& GetReportIds() = 0;
    // The chat-toolbar item listener with a reference for the buddy and discussion chat-toolbar
    // extension points (TRUE); FALSE for any other point. The owner's GetExtension asks first.
    virtual BOOL GetExtension(REFIID point, IUnknown** ppListener) = 0;
    // Document share: the weak-machine and conflict checks, then the picker unless `pData`
    // already holds the choice; hands action 6 to the owner.
    virtual HRESULT ShareDoc(DWORD dwUin, IJMData* pData) = 0;
    // Screen share: the weak-machine check, then the monitor chooser; action 4 once chosen.
    virtual HRESULT ShareScreen(DWORD dwUin) = 0;
    // The choose window under the frame, inside a running conference.
    virtual HRESULT PopupConferenceChooseWin(IZKFrame* pSourceFrame, DWORD dwUin) = 0;
    // Refreshes the open choose window's buttons.
    virtual HRESULT UpdateConferenceChooseWin(DWORD dwUin) = 0;
    // Forgets the owner and closes an open conflict box; later choices reach nobody.
    virtual void Uninit() = 0;
};

// A new menu for the owner; null when it cannot be made.
std::unique_ptr<IConfDropMenu> CreateConfDropMenu(VOnClickConfDropMenu* pOwner);
