#include "entries/create/CreateMgrCommon.h"

#include "ConfSessionID.h"
#include "ConfStartType.h"
#include "base/CoreUtil.h"
#include "base/HostAccess.h"
#include "hearth/DataUtil.h"
#include "hearth/FmtString.h"
#include "tiller/ChatSession.h"
#include "win/Window.h"

namespace CreateMgr {

CJMComPtr<ISelectContactPanel> NewSelectContactPanel(ISelectContactPanelSink* pSink) {
    CJMComPtr<ISelectContactPanel> spPanel;
    if (!Util::Core::CreateObject(CLSID_SelectContactPanel, com::IidOf<ISelectContactPanel>(), spPanel.ppv()) ||
        !spPanel)
        return nullptr;
    spPanel->SetSink(pSink);
    return spPanel;
}

CJMStringW OutOfSizeText(LPCWSTR pszId, DWORD dwMax) {
    CFmtString fmt;
    fmt.PropertyDWord(L"BUDDEYNUM", dwMax, L"%lu");
    return fmt.DoFormat(LoadPluginString(pszId).GetString());
}

CJMComPtr<IJMArray> NewUinArray(std::initializer_list<DWORD> uins) {
    CJMComPtr<IJMArray> spArray;
    if (!Util::Data::CreateJMArray(&spArray) || !spArray) return nullptr;
    for (DWORD dwUin : uins) spArray->AddDWord(dwUin);
    return spArray;
}

DWORD StartTypeOfStatus(const tagLastConfStatus& status) {
    if (status.bScreenShare) return ESTART_SCREEN_SHARE;
    if (status.bWhiteBoardShare) return ESTART_WHITEBOARD;
    if (status.bFolio && status.FilePath()[0] != L'\0') return ESTART_DOC_SHARE;
    if (status.bVideo) return ESTART_VIDEO;
    if (status.bAudioMainPanel) return ESTART_AUDIO_MAINPANEL;
    return ESTART_AUDIO;
}

void PutStatusOptions(const tagLastConfStatus& status, DWORD dwStartType, IJMData* pOptions) {
    if (pOptions == nullptr) return;
    if (dwStartType == ESTART_DOC_SHARE) pOptions->SetString("strFilePath", status.FilePath());
    pOptions->SetBool("bEnableMic", status.bAudio);
    pOptions->SetBool("bEnableCam", status.bVideo);
    pOptions->SetInt("nPPTIndex", status.nPPTIndex);
    pOptions->SetDWord("hChooseMonitor", status.hChooseMonitor);
    pOptions->SetInt("nFromType", status.nFromType);
}

void MinimizeBuddyChat(DWORD dwUin) {
    if (dwUin == 0) return;
    const HWND hWnd = Util::ChatSession::GetChatSessionMainHWnd(dwUin, kChatBuddy);
    if (hWnd != nullptr) ShowWindow(hWnd, SW_MINIMIZE);
}

}  // namespace CreateMgr
