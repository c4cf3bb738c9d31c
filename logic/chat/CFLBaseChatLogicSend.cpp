// The chat logic's sending: the input box's message, the listeners' veto, the checks, the
// sender stamp, the copy that goes on and the picture worker.
#include "logic/chat/CFLBaseChatLogic.h"

#include "ReportExt.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/BagCopy.h"
#include "keelson/Presence.h"
#include "logic/base/ConfLogicHelpers.h"
#include "tiller/MsgElems.h"
#include "vovido/ChatFrameExtMatch.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLBaseChatLogic";
constexpr int kLogLevel = 2;
constexpr int kTraceLevel = 3;
constexpr INT kPreSendMsgEvent = 8;  // ChatFrame::CF_PreSendMsg
constexpr DWORD kSendFromInput = 0x10001;

// The send's refusals: "nSendResult".
constexpr INT kResultOther = 0;
constexpr INT kResultOffline = 3;
constexpr INT kResultTooLong = 4;
constexpr INT kResultNothing = 5;
constexpr INT kResultImageDeleted = 6;

void Refuse(IJMData* pResult, LPCWSTR pszTextId, INT nResult, bool bKeepInput) {
    pResult->SetString("strSendResultErrMsg", pszTextId != nullptr ? LoadPluginString(pszTextId) : CJMStringW());
    pResult->SetInt("nSendResult", nResult);
    if (bKeepInput) pResult->SetBool("bPreventClearMsgInEdit", TRUE);
}

BOOL ReadBool(IJMData* pData, LPCSTR key, BOOL bPreset) {
    BOOL b = bPreset;
    if (pData != nullptr) pData->GetBool(key, &b);
    return b;
}

}  // namespace

HRESULT CCFLBaseChatLogic::OnSendMsg(DWORD dwEventId, IZKElement*, IJMData* pData) {
    CJMComPtr<IJMData> spResult(pData);
    if (!spResult) spResult = Util::Data::NewData();
    if (!spResult) return E_FAIL;
    FOLIO_BROADCAST(IReportExt, OnReport(dwEventId == kSendFromInput ? L"0X80037DE" : L"0X80037DD"));
    FOLIO_BROADCAST(IReportExt, OnReport(L"0X80037DB"));

    CJMComPtr<IJMMsgPack> spPack;
    HRESULT hr = GetEditMsgPack(&spPack, spResult);
    if (SUCCEEDED(hr)) hr = FirePreSendMsg(spPack, spResult);
    if (SUCCEEDED(hr)) hr = PrepareMsgPack(spPack, spResult);
    if (SUCCEEDED(hr)) {
        // The copy goes on; the input box keeps the text until the message has been handed over.
        CJMComPtr<IJMMsgPack> spCopy;
        if (!CloneMsgPack(spPack, &spCopy)) {
            Refuse(spResult, L"Folio_SendMsg_Failed", kResultOther, true);
            hr = E_FAIL;
        } else {
            PreprocessPic(spPack, spResult);
            hr = SendMsgPack(spCopy, spResult);
            if (m_pChatFrameCtrl) m_pChatFrameCtrl->ClearInput();
        }
    }
    if (SUCCEEDED(hr)) return hr;

    if (!ReadBool(spResult, "bPreventClearMsgInEdit", TRUE) && m_pChatFrameCtrl) m_pChatFrameCtrl->ClearInput();
    CJMStringW strError;
    Util::Data::GetJMDataStr(spResult, "strSendResultErrMsg", strError);
    if (!strError.IsEmpty()) AddTip(strError, 0);
    FOLIO_LOG(kLogLevel, kTag, L"*** OnSendMsg failed - %s", strError);
    return hr;
}

HRESULT CCFLBaseChatLogic::GetEditMsgPack(IJMMsgPack** ppMsgPack, IJMData* pResult) {
    if (ppMsgPack == nullptr) return E_INVALIDARG;
    *ppMsgPack = nullptr;
    if (!m_pChatFrameCtrl) return E_FAIL;
    CJMComPtr<IUnknown> spMsg;
    const HRESULT hr = m_pChatFrameCtrl->GetInputMsg(&spMsg);
    if (FAILED(hr)) {
        if (pResult != nullptr) {
            switch (hr) {
                case kNothingToSend: Refuse(pResult, L"Folio_EditMsg_NoneMessage", kResultNothing, false); break;
                case kMessageTooLarge: Refuse(pResult, L"Folio_EditMsg_LargeMessage", kResultTooLong, true); break;
                case kImageDeleted:
                    Refuse(pResult, L"Folio_EditMsg_DeleteImageMessage", kResultImageDeleted, false);
                    break;
                default: Refuse(pResult, nullptr, kResultOther, false); break;
            }
        }
        return hr;
    }
    if (CJMComPtr<IJMMsgPack> spPack = com::QueryTo<IJMMsgPack>(spMsg.p())) *ppMsgPack = spPack.Detach();
    return hr;
}

HRESULT CCFLBaseChatLogic::FirePreSendMsg(IJMMsgPack* pMsgPack, IJMData* pResult) {
    if (pResult == nullptr) return E_INVALIDARG;
    CJMComPtr<IJMData> spPreSend = Util::Data::NewData();
    if (!spPreSend) return E_FAIL;
    spPreSend->SetInt("nChatType", m_nCurrChatType);
    spPreSend->SetPtr("iMsgPack", pMsgPack);
    spPreSend->SetDWord("dwMsgSeq", Util::Msg::GetMsgSeq(pMsgPack));
    spPreSend->SetBool("bShowPropmt", FALSE);
    spPreSend->SetBool("bMsgFrom", TRUE);
    CJMComPtr<IJMData> spMatch;
    ChatFrameExtMatch::CreateMatch(1, kPreSendMsgEvent, &spMatch);
    CChatFrameMatchFilter filter(spMatch);
    for (const CJMComPtr<IYKChatFrameExt>& spExt : Util::Core::GetExtensions<IYKChatFrameExt>(&filter, L"OnEvent"))
        spExt->OnEvent(m_dwCurrChatUin, kPreSendMsgEvent, spPreSend);

    LPCWSTR pszError = L"Folio_EditMsg_InvalidMsgChar";
    const BOOL bCancel = ReadBool(spPreSend, "bCancelSend", FALSE);
    if (bCancel) {
        pResult->SetBool("bCancelSend", bCancel);
    } else if (!ReadBool(spPreSend, "bStopSendMsg", FALSE)) {
        return OnPreSendChecked(pMsgPack, pResult);
    } else {
        pResult->SetBool("bPreventClearMsgInEdit", TRUE);
        pszError = ReadBool(pResult, "bSoundFace", FALSE) ? L"Folio_EditMsg_ErrorSoundFace"
                                                          : L"Folio_EditMsg_ErrorStoreFace";
    }
    pResult->SetString("strSendResultErrMsg", LoadPluginString(pszError));
    return E_FAIL;
}

HRESULT CCFLBaseChatLogic::PrepareMsgPack(IJMMsgPack* pMsgPack, IJMData* pResult) {
    const HRESULT hr = CheckBeforeSend(pMsgPack, pResult);
    DWORD dwCount = 0;
    if (pMsgPack == nullptr || FAILED(pMsgPack->GetElemCount(&dwCount))) return hr;
    for (DWORD i = 0; i < dwCount; ++i) {
        BYTE kind = 0;
        CJMComPtr<IUnknown> spElem;
        if (FAILED(pMsgPack->GetElem(i, &kind, &spElem)) || (kind != kMsgElemPicture && kind != kMsgElemFace))
            continue;
        CJMComPtr<IJMMsgDataElem> spDataElem = com::QueryTo<IJMMsgDataElem>(spElem.p());
        if (!spDataElem) continue;
        CJMComPtr<IJMData> spBag;
        spDataElem->GetDataBag(&spBag);
        if (!spBag) spBag = Util::Data::NewData();
        if (!spBag) continue;
        spBag->SetDWord("dwSenderUin", m_dwSelfUin);
        spDataElem->SetDataBag(spBag);
    }
    return hr;
}

HRESULT CCFLBaseChatLogic::CheckBeforeSend(IJMMsgPack* pMsgPack, IJMData* pResult) {
    if (pResult == nullptr) return E_INVALIDARG;
    if (!Util::Contact::IsOnline(m_dwSelfUin)) {
        Refuse(pResult, L"Folio_SendMsg_SelfOffline", kResultOffline, true);
        return E_FAIL;
    }
    if (pMsgPack == nullptr) {
        Refuse(pResult, L"Folio_EditMsg_NoneMessage", kResultNothing, false);
        return E_FAIL;
    }
    DWORD dwMax = kMaxMsgLength;
    GetMaxMsgLength(&dwMax);
    if (GetMsgTextLength(pMsgPack) <= dwMax) return OnMsgLengthChecked(pMsgPack, pResult);
    Refuse(pResult, L"Folio_EditMsg_LargeMessage", kResultTooLong, true);
    return E_FAIL;
}

DWORD CCFLBaseChatLogic::GetMsgTextLength(IJMMsgPack* pMsgPack) {
    DWORD dwCount = 0, dwLength = 0;
    if (pMsgPack == nullptr || FAILED(pMsgPack->GetElemCount(&dwCount))) return 0;
    for (DWORD i = 0; i < dwCount; ++i) {
        BYTE kind = 0;
        CJMComPtr<IUnknown> spElem;
        if (FAILED(pMsgPack->GetElem(i, &kind, &spElem)) || kind != kMsgElemText) continue;
        CJMComPtr<IJMMsgTextElem> spText = com::QueryTo<IJMMsgTextElem>(spElem.p());
        CJMBSTR bsText;
        if (spText && SUCCEEDED(spText->GetText(&bsText))) dwLength += bsText.Length();
    }
    return dwLength;
}

BOOL CCFLBaseChatLogic::CloneMsgPack(IJMMsgPack* pMsgPack, IJMMsgPack** ppClone) {
    if (pMsgPack == nullptr || ppClone == nullptr) return FALSE;
    *ppClone = nullptr;
    CJMComPtr<IJMMsgPackSerializer> spFrom = com::QueryTo<IJMMsgPackSerializer>(pMsgPack);
    CJMComPtr<IJMBuffer> spBuffer;
    if (!spFrom || !Util::Data::CreateJMBuffer(&spBuffer) || FAILED(spFrom->Serialize(spBuffer))) return FALSE;
    CJMComPtr<IJMMsgPack> spClone;
    if (FAILED(Util::Msg::CreateMsgPack(&spClone)) || !spClone) return FALSE;
    CJMComPtr<IJMMsgPackSerializer> spTo = com::QueryTo<IJMMsgPackSerializer>(spClone.p());
    if (!spTo || FAILED(spTo->Load(spBuffer))) return FALSE;
    *ppClone = spClone.Detach();
    return TRUE;
}

HRESULT CCFLBaseChatLogic::PreprocessPic(IJMMsgPack* pMsgPack, IJMData* pResult) {
    if (m_pPreprocessPicThread && SUCCEEDED(m_pPreprocessPicThread->CheckPack(pMsgPack, 0, 0, 0, 0))) {
        // The worker works on a bag of its own: this one stays with the UI thread.
        m_pPreprocessPicThread->AddTask(pMsgPack, keelson::CopyBag(pResult));
        if (SUCCEEDED(m_pPreprocessPicThread->Notify())) return S_OK;
        if (SUCCEEDED(m_pPreprocessPicThread->Start())) {
            FOLIO_LOG(kTraceLevel, kTag, L"Start PreprocessPicThread");
            return S_OK;
        }
        FOLIO_LOG(kLogLevel, kTag, L"***PreprocessPicThread start error");
    }
    InternalOnPicPreprocessed(pMsgPack, pResult);
    return S_OK;
}

HRESULT CCFLBaseChatLogic::InternalOnPicPreprocessed(IJMMsgPack* pMsgPack, IJMData* pData) {
    CJMStringW strError;
    Util::Data::GetJMDataStr(pData, "strSendResultErrMsg", strError);
    if (!strError.IsEmpty()) {
        AddTip(strError, 0);
        FOLIO_LOG(kLogLevel, kTag, L"*** InternalOnPicPreprocessed failed - %s", strError);
        return E_FAIL;
    }
    return OnPicPreprocessDone(pMsgPack, pData);
}

BOOL CCFLBaseChatLogic::InstallMsgHook() {
    m_spSessionEventExt->BindOnMsgCome(&CCFLBaseChatLogic::OnMsgCome);
    CoreRegisterExtension(com::IidOf<IJMSessionEventExt>(), nullptr, m_spSessionEventExt->GetUnknown());
    m_spGroupEventExt->BindOnGroupMsg(&CCFLBaseChatLogic::OnGroupMsg);
    m_spGroupEventExt->BindOnGroupEvent(&CCFLBaseChatLogic::OnGroupEvent);
    CoreRegisterExtension(com::IidOf<IJMGroupEventExt>(), nullptr, m_spGroupEventExt->GetUnknown());
    m_spDiscussEventExt->BindOnDiscussMsg(&CCFLBaseChatLogic::OnDiscussMsg);
    m_spDiscussEventExt->BindOnDiscussEvent(&CCFLBaseChatLogic::OnDiscussEvent);
    CoreRegisterExtension(com::IidOf<IJMDiscussEventExt>(), nullptr, m_spDiscussEventExt->GetUnknown());
    m_spConfEventExt->BindOnConfDiscMsg(&CCFLBaseChatLogic::OnConfDiscMsg);
    CoreRegisterExtension(com::IidOf<IJMConferenceEventExt>(), nullptr, m_spConfEventExt->GetUnknown());
    m_spSendSink->BindOnSendMsgReply(&CCFLBaseChatLogic::OnSendMsgReply);
    m_spSendSink->BindOnUpdatePicProgress(&CCFLBaseChatLogic::OnUpdatePicProgress);
    m_spPicSink->BindOnPicPreprocessed(&CCFLBaseChatLogic::OnPicPreprocessed);
    m_pPreprocessPicThread = nullptr;
    Util::Core::CreateObject(&m_pPreprocessPicThread);
    if (m_pPreprocessPicThread) m_pPreprocessPicThread->SetSink(m_spPicSink.p());
    m_spRichPicExt->BindOnSendRichPicObjMsgEvent(&CCFLBaseChatLogic::OnSendRichPicObjMsgEvent);
    CoreRegisterExtension(com::IidOf<IJMSendRichPicObjMsgExt>(), nullptr, m_spRichPicExt->GetUnknown());
    FOLIO_LOG(kLogLevel, kTag, L"InstallMsgHook OK");
    return TRUE;
}

void CCFLBaseChatLogic::UninstallMsgHook() {
    auto drop = [](REFIID point, auto& spAdapter) {
        if (!spAdapter) return;
        CoreUnregisterExtension(point, spAdapter->GetUnknown());
        spAdapter->EmptySlots();
    };
    drop(com::IidOf<IJMSessionEventExt>(), m_spSessionEventExt);
    drop(com::IidOf<IJMGroupEventExt>(), m_spGroupEventExt);
    drop(com::IidOf<IJMDiscussEventExt>(), m_spDiscussEventExt);
    drop(com::IidOf<IJMConferenceEventExt>(), m_spConfEventExt);
    if (m_spSendSink) m_spSendSink->EmptySlots();
    if (m_spPicSink) m_spPicSink->EmptySlots();
    if (m_pPreprocessPicThread) {
        m_pPreprocessPicThread->RemoveSink(m_spPicSink.p());
        m_pPreprocessPicThread = nullptr;
    }
    drop(com::IidOf<IJMSendRichPicObjMsgExt>(), m_spRichPicExt);
}
