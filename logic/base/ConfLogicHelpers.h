// Free helpers of several logic classes: the main-panel control an element belongs to, the
// own role in a group, and the texts of the device bubble tips.
#pragma once

#include <vector>

#include "ConfWindowCtrl.h"
#include "base/CoreUtil.h"
#include "calyx/AVDeviceState.h"
#include "calyx/AVGUserInfoList.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"
#include "zk/ZKElement.h"

// The control whose layout built the element, as the main-panel control; FALSE when the
// element has no owner or the owner is no main-panel control.
BOOL GetOwnerMainPanelControl(IZKElement* pElement, IJMCFMainWinCtrl** ppControl);

// The host's device-state service, or null.
CJMComPtr<IAVDeviceStateMgr> GetDeviceStateMgr();

// The video layout control of a main-panel control (its sub-element 7); FALSE without it.
BOOL GetVideoLayoutCtrl(IUnknown* pMainPanel, ICFVideoLayoutCtrl** ppLayout);

// TRUE when the own account is an administrator or the creator of the group; FALSE without
// the group manager, the group or the membership.
BOOL IsSelfGroupAdminOrCreator(DWORD dwGroupUin);

// A device bubble tip: its text, its link text and how long it shows (0: until closed).
struct tagDevBubbleTipText {
    CJMStringW strText;
    CJMStringW strLinkText;
    DWORD dwShowTime = 0;
};
// Tip types: 4 a new microphone to use (with a link, shown 60000 ms), 5 the microphone in use
// was removed, 6 the microphone did not start, 10 the speaker did not start. FALSE and
// nothing written for another type or a null output.
BOOL GetDevBubbleTipText(INT nType, tagDevBubbleTipText* pTip);

// Lets through the chat-window listeners whose match data names every event of the match
// (ChatFrameExtMatch::CreateMatch).
class CChatFrameMatchFilter final : public Util::Core::CExtensionFilter {
public:
    explicit CChatFrameMatchFilter(IJMData* pMatch) : m_spMatch(pMatch) {}
    BOOL IsExcluded(IJMExtensionEntry* pEntry) override;

private:
    CJMComPtr<IJMData> m_spMatch;
};

// The member records of an engine user event: "pIntfArg0" as the engine's user-info list, each
// record with a reference held; FALSE without a bag, the key or a readable list.
class CAVGUserRecords {
public:
    CAVGUserRecords() = default;
    CAVGUserRecords(const CAVGUserRecords&) = delete;
    CAVGUserRecords& operator=(const CAVGUserRecords&) = delete;
    ~CAVGUserRecords() { Clear(); }

    BOOL ReadFromEvent(IJMData* pData);
    BOOL ReadFromList(IAVGUserList* pList);
    void Clear();
    const std::vector<tagAVGUserInfo*>& Records() const { return m_records; }

private:
    std::vector<tagAVGUserInfo*> m_records;
};
