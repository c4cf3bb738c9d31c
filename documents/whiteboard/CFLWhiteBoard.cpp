/*
 * Carries whiteboard traffic between the session's logic events and a channel object. OnEvent is
 * the way in: the start event creates and keeps m_spChannel, the command events are passed to it,
 * and the end event releases it. On the way back the channel calls the handlers bound to m_spSink,
 * and RaiseUserEvent turns each call into a logic event with a data bag. A command raises no event
 * by itself; listeners hear of it when the channel calls back.
 */
#include "documents/whiteboard/CFLWhiteBoard.h"

#include "ConfLogicEvents.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "hearth/JMString.h"
#include "keelson/ContactUtil.h"
#include "tiller/ChatRichEdit.h"

namespace {

constexpr LPCWSTR kTag = L"WhiteBoard";
constexpr int kLogLevel = 2;

}  // namespace

CCFLWhiteBoard::CCFLWhiteBoard() {
    m_spSink->BindOnWhiteBoardStart(&CCFLWhiteBoard::OnWhiteBoardStart);
    m_spSink->BindOnWhiteBoardStop(&CCFLWhiteBoard::OnWhiteBoardStop);
    m_spSink->BindOnWhiteBoardShow(&CCFLWhiteBoard::OnWhiteBoardShow);
}

// The channel is unadvised while m_spSink still exists, and only then is the sink torn down. After
// an earlier session end the first call finds no channel and returns S_FALSE.
CCFLWhiteBoard::~CCFLWhiteBoard() {
    HandleEvt_SessionEnd();
    m_spSink.Teardown();
}

HRESULT CCFLWhiteBoard::OnEvent(LONG nEvent, IJMData* pData) {
    const DWORD dwSelf = Util::Contact::GetSelfUin();
    switch (nEvent) {
        case Evt_OnSessionStarted: return HandleEvt_SessionStart();
        case Evt_OnSessionEnded:
            HandleEvt_SessionEnd();
            FOLIO_LOG(kLogLevel, kTag, L"CFLWhiteBoard::SessionEnd");
            return S_OK;
        // Without a channel a command is dropped and still returns S_OK. The 0 is the high half of
        // the 64-bit UIN, because the own UIN is a DWORD.
        case Evt_OnWhiteBoardCmd51: return m_spChannel ? m_spChannel->Start(dwSelf, 0) : S_OK;
        case Evt_OnWhiteBoardCmd52: return m_spChannel ? m_spChannel->Interrupt(dwSelf, 0) : S_OK;
        case Evt_OnWhiteBoardCmd53: return m_spChannel ? m_spChannel->Show(dwSelf, 0, TRUE) : S_OK;
        case Evt_OnWhiteBoardCmd54: return m_spChannel ? m_spChannel->Show(dwSelf, 0, FALSE) : S_OK;
        case Evt_OnWhiteBoardCmd55: return HandleEvt_ImageIntoChat(pData);
        default: return S_OK;
    }
}

HRESULT CCFLWhiteBoard::HandleEvt_SessionStart() {
    // A repeated start event keeps the existing channel, so the sink is not advised twice; it just
    // asks for the state again.
    if (!m_spChannel) {
        CJMComPtr<IWhiteBoardEmbedChnProtocol> spChannel;
        Util::Core::CreateObject(com::IidOf<IWhiteBoardEmbedChnProtocol>(), com::IidOf<IWhiteBoardEmbedChnProtocol>(),
                                 reinterpret_cast<void**>(&spChannel));
        m_spChannel = spChannel;
        CJMComPtr<IConfAVGLogic> spAVLogic;
        if (m_spChannel && GetAVLogic(&spAVLogic) && spAVLogic) {
            m_spChannel->Attach(spAVLogic.p());
            m_spChannel->Advise(m_spSink.p());
        }
    }
    if (m_spChannel) m_spChannel->RequestState(Util::Contact::GetSelfUin(), 0);
    FOLIO_LOG(kLogLevel, kTag, L"CFLWhiteBoard::SessionStart");
    return S_OK;
}

HRESULT CCFLWhiteBoard::HandleEvt_SessionEnd() {
    if (!m_spChannel) return S_FALSE;
    m_spChannel->Unadvise(m_spSink.p());
    m_spChannel = nullptr;
    return S_OK;
}

HRESULT CCFLWhiteBoard::HandleEvt_ImageIntoChat(IJMData* pData) {
    const DWORD dwUin = GetUin();
    const INT nChatType = GetChatType();
    if (pData == nullptr) return E_FAIL;
    CJMStringW strFileName;
    Util::Data::GetJMDataStr(pData, LogicArg::bsFileName.pszName, strFileName);
    // strFileName starts empty, so a bag that yields no name ends here and no empty path reaches
    // the chat input.
    if (strFileName.IsEmpty()) return E_FAIL;
    return Util::ChatRichEdit::ImageIntoEditRECtrl(static_cast<ULONGLONG>(dwUin), nChatType, strFileName.GetString())
               ? S_OK
               : E_FAIL;
}

// --- the channel's events ---------------------------------------------------------------------

void CCFLWhiteBoard::RaiseUserEvent(DWORD bRemote, LONG nOwnEvent, LONG nRemoteEvent, ULONGLONG u64Uin,
                                    const BOOL* pbShow) {
    // 0 means the own whiteboard and 1 another member's; other values raise nothing. From
    // OnWhiteBoardStart, 0 gives Evt_OnWhiteBoardUser48 and 1 gives Evt_OnWhiteBoardUser45.
    if (bRemote != 0 && bRemote != 1) return;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return;
    LogicArg::Set(spBag, LogicArg::u64UIN, u64Uin);
    // Start and stop pass null, so their bags carry no bWhiteBoardShow; the pointer keeps "not
    // given" apart from FALSE.
    if (pbShow != nullptr) LogicArg::Set(spBag, LogicArg::bWhiteBoardShow, *pbShow);
    RaiseEvent(bRemote == 0 ? nOwnEvent : nRemoteEvent, spBag);
}

HRESULT CCFLWhiteBoard::OnWhiteBoardStart(DWORD bRemote, ULONGLONG u64Uin) {
    RaiseUserEvent(bRemote, Evt_OnWhiteBoardUser48, Evt_OnWhiteBoardUser45, u64Uin, nullptr);
    return S_OK;
}

HRESULT CCFLWhiteBoard::OnWhiteBoardStop(DWORD bRemote, ULONGLONG u64Uin) {
    RaiseUserEvent(bRemote, Evt_OnWhiteBoardUser49, Evt_OnWhiteBoardUser46, u64Uin, nullptr);
    return S_OK;
}

HRESULT CCFLWhiteBoard::OnWhiteBoardShow(DWORD bRemote, ULONGLONG u64Uin, BOOL bShow) {
    RaiseUserEvent(bRemote, Evt_OnWhiteBoardUser50, Evt_OnWhiteBoardUser47, u64Uin, &bShow);
    return S_OK;
}
