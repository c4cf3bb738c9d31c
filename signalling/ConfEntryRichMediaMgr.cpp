#include "signalling/ConfEntryRichMediaMgr.h"

#include "IRichMediaMsgCtrlExt.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "hearth/DataUtil.h"
#include "hearth/TimeUtil.h"
#include "keelson/ContactUtil.h"
#include "tiller/ChatMsg.h"
#include "tiller/ChatState.h"
#include "tiller/MsgElems.h"
#include "vovido/ChatFrameExtMatch.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx";

// The chat window closed.
constexpr INT kChatFrameClosed = 16;
constexpr INT kChatFrameEvents[] = {kChatFrameClosed};
// The status change of an account.
constexpr int kContactStatusChanged = 1;
constexpr WORD kStatusOffline = 20;

constexpr DWORD kShowTypeRichMedia = 23;
constexpr DWORD kWriteFlag = 1;
constexpr DWORD kShowTypeInsert = 7;
constexpr INT kInsertIntoHistory = 3;
constexpr INT kMsgCodeAroundTime = 13;
// A card before the first later message takes that message's cookie less this.
constexpr DWORD kCookieBeforeFirst = 5;
constexpr DWORD kBubbleOfMessages = 1;
constexpr DWORD kCtrlShowMode = 5;

constexpr LPCWSTR kTextTitle = L"Conference_GroupConf_RichMedia_Title";
constexpr LPCWSTR kTextAbstract = L"Conference_GroupConf_RichMedia_Abstract";
constexpr LPCWSTR kTextResponse = L"Conference_GroupConf_RichMedia_Response";

constexpr LPCSTR kSessionUin = "dwSessionUin";
constexpr LPCSTR kSessionChatType = "nSessionChatType";
constexpr LPCSTR kWording = "dataWording";
constexpr LPCSTR kSelfMsg = "bSelfMsg";
constexpr LPCSTR kSenderUin = "dwSenderUin";
constexpr LPCSTR kShowType = "dwShowType";
constexpr LPCSTR kSaveMsg = "bSaveMsg";
constexpr LPCSTR kMsgCookie = "dwMsgCookie";

// 0, 20 and 250 are the offline statuses.
bool IsOnlineStatus(WORD wStatus) { return wStatus != 0 && wStatus != 20 && wStatus != 250; }

// The sender's keys of a message bag: the user's own message for no sender or the own account.
void SetSender(IJMData* pBag, DWORD dwSenderUin) {
    const DWORD dwSelfUin = Util::Contact::GetSelfUin();
    const BOOL bSelf = dwSenderUin == 0 || dwSenderUin == dwSelfUin;
    pBag->SetBool(kSelfMsg, bSelf);
    pBag->SetDWord(kSenderUin, bSelf ? dwSelfUin : dwSenderUin);
}

template <class I>
CJMComPtr<I> PtrOf(IJMData* pData, LPCSTR key) {
    CJMComPtr<IUnknown> spUnknown;
    if (pData == nullptr || FAILED(pData->GetPtr(key, &spUnknown)) || !spUnknown) return {};
    return com::QueryTo<I>(spUnknown.p());
}

CJMComPtr<IJMData> DataOf(IJMData* pData, LPCSTR key) {
    CJMComPtr<IJMData> spChild;
    if (pData != nullptr) pData->GetData(key, &spChild);
    return spChild;
}

// A neighbouring message of the history answer.
struct NearMsg {
    DWORD dwStartCp = 0;
    DWORD dwBodyEndCp = 0;
    DWORD dwCookie = 0;
};

bool ReadNearMsg(IJMData* pRet, LPCSTR key, NearMsg& msg) {
    CJMComPtr<IJMData> spMsg = DataOf(pRet, key);
    if (!spMsg) return false;
    spMsg->GetDWord("dwMsgStartCp", &msg.dwStartCp);
    spMsg->GetDWord("dwMsgBodyEndCp", &msg.dwBodyEndCp);
    if (CJMComPtr<IJMData> spData = DataOf(spMsg, "DataMsg")) spData->GetDWord(kMsgCookie, &msg.dwCookie);
    return true;
}

}  // namespace

CConfEntryRichMediaMgr::CConfEntryRichMediaMgr() {
    m_spChatFrameExt->BindOnEvent(&CConfEntryRichMediaMgr::OnRichMediaChatFrameEvent);
    m_spContactStatusExt->BindOnContactIMStatusEvt(&CConfEntryRichMediaMgr::OnContactIMStatusEvt);
    m_spRichFrameExt->BindOnCreateElem(&CConfEntryRichMediaMgr::OnRichFrameCreateElem);

    CJMComPtr<IJMData> spMatch;
    ChatFrameExtMatch::MakeCfgData(kChatFrameEvents, &spMatch);
    CoreRegisterExtension(com::IidOf<IYKChatFrameExt>(), spMatch, m_spChatFrameExt->GetUnknown());
    CoreRegisterExtension(com::IidOf<IJMContactIMStatusEvtExt>(), nullptr, m_spContactStatusExt->GetUnknown());
    CoreRegisterExtension(com::IidOf<IYKRichFrameExt>(), nullptr, m_spRichFrameExt->GetUnknown());
}

CConfEntryRichMediaMgr::~CConfEntryRichMediaMgr() {
    m_spChatFrameExt.Teardown(
        [](auto* pAdapter) { CoreUnregisterExtension(com::IidOf<IYKChatFrameExt>(), pAdapter->GetUnknown()); });
    m_spContactStatusExt.Teardown([](auto* pAdapter) {
        CoreUnregisterExtension(com::IidOf<IJMContactIMStatusEvtExt>(), pAdapter->GetUnknown());
    });
    m_spRichFrameExt.Teardown(
        [](auto* pAdapter) { CoreUnregisterExtension(com::IidOf<IYKRichFrameExt>(), pAdapter->GetUnknown()); });
    ClearRichMediaRecords(TRUE, 0, 0);
}

// --- writing ---------------------------------------------------------------------------------

HRESULT STDMETHODCALLTYPE CConfEntryRichMediaMgr::WriteRichMediaMsg(DWORD dwUin, int nChatType, DWORD dwSenderUin,
                                                                     CJMStringW strContent, CJMBSTR bsImage,
                                                                     IJMData* pBizData) {
    CJMComPtr<IJMMsgPack> spPack;
    if (!MakeRichMediaMsg(dwUin, nChatType, dwSenderUin, strContent, bsImage, pBizData, spPack)) return S_OK;
    CJMComPtr<IJMData> spOptions = Util::Data::NewData();
    if (!spOptions) return S_OK;
    spOptions->SetDWord(kShowType, kShowTypeRichMedia);
    spOptions->SetBool(kSaveMsg, FALSE);
    SetSender(spOptions, dwSenderUin);
    spOptions->SetDWord("dwTime", static_cast<DWORD>(Util::Time::GetRegulatedTime()));
    Util::ChatSession::WriteMsgInChatSession(dwUin, nChatType, spPack, kShowTypeRichMedia, spOptions, kWriteFlag);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfEntryRichMediaMgr::WriteRichMediaByInviteTime(DWORD dwUin, int nChatType,
                                                                              DWORD dwSenderUin,
                                                                              CJMStringW strContent,
                                                                              CJMBSTR bsImage, IJMData* pData) {
    if (pData == nullptr || !Util::Data::HasField(pData, "dwInviteTime")) return S_OK;
    DWORD dwInviteTime = 0;
    pData->GetDWord("dwInviteTime", &dwInviteTime);

    CJMComPtr<IJMData> spQuery = Util::Data::NewData();
    if (!spQuery) return E_FAIL;
    spQuery->SetInt("nCode", kMsgCodeAroundTime);
    spQuery->SetUInt64("u64Data", static_cast<ULONGLONG>(dwInviteTime));
    Util::ChatSession::GetMsg(dwUin, nChatType, spQuery);
    CJMComPtr<IJMData> spRet = DataOf(spQuery, "DataRet");
    if (!spRet) return E_FAIL;

    NearMsg lessEqual, greater;
    const bool bLessEqual = ReadNearMsg(spRet, "dataLessEqual", lessEqual);
    const bool bGreater = ReadNearMsg(spRet, "dataGreater", greater);
    DWORD dwPos = 0, dwCookie = 0;
    if (bLessEqual && bGreater) {
        dwPos = lessEqual.dwBodyEndCp + 1;
        // In 64 bits: the cookie below may be the largest one.
        const ULONGLONG l = lessEqual.dwCookie, g = greater.dwCookie;
        if (g <= l + 1) {
            FOLIO_AVLOG(2, kTag, L"dwGreaterCookie:%u,dwLessEqualCookie=%u", greater.dwCookie, lessEqual.dwCookie);
            return E_FAIL;
        }
        dwCookie = static_cast<DWORD>(l + (g - l) / 2);
    } else if (bGreater) {
        dwPos = greater.dwStartCp;
        dwCookie = greater.dwCookie - kCookieBeforeFirst;
    } else if (bLessEqual) {
        // Only an earlier message: the card goes right after it.
        dwPos = lessEqual.dwBodyEndCp + 1;
        dwCookie = lessEqual.dwCookie + 1;
    } else {
        return E_FAIL;
    }

    CJMComPtr<IJMMsgPack> spPack;
    if (!MakeRichMediaMsg(dwUin, nChatType, dwSenderUin, strContent, bsImage, pData, spPack)) return S_OK;
    CJMComPtr<IJMData> spWrite = Util::Data::NewData();
    CJMComPtr<IJMData> spMsgData = Util::Data::NewData();
    if (!spWrite || !spMsgData) return S_OK;
    spWrite->SetDWord(kShowType, kShowTypeInsert);
    spWrite->SetInt("nInsertLocation", kInsertIntoHistory);
    spWrite->SetDWord(kMsgCookie, dwCookie);
    spWrite->SetDWord("uInsertDetailPos", dwPos + 1);
    spWrite->SetBool("bEnableHotword", FALSE);
    spWrite->SetPtr("iMsgPack", spPack.p());
    SetSender(spWrite, dwSenderUin);
    spMsgData->SetDWord(kShowType, kShowTypeInsert);
    spMsgData->SetBool(kSaveMsg, FALSE);
    spWrite->SetPtr("iMsgData", spMsgData.p());
    Util::ChatSession::WriteMsgInChatSession(dwUin, nChatType, spWrite);
    FOLIO_AVLOG(2, kTag, L"WriteRichMediaByInviteTime | dwInviteTime=%u", dwInviteTime);
    return S_OK;
}

BOOL CConfEntryRichMediaMgr::MakeRichMediaMsg(DWORD dwUin, int nChatType, DWORD dwSenderUin,
                                              const CJMStringW& strContent, const CJMBSTR& bsImage,
                                              IJMData* pBizData, CJMComPtr<IJMMsgPack>& spPack) {
    CJMComPtr<IRichMediaMsgCtrl> spCtrl;
    Util::Core::CreateObject(&spCtrl);
    Util::Msg::CreateMsgPack(&spPack);
    CJMComPtr<IJMData> spWording = Util::Data::NewData();
    if (!spWording) return FALSE;
    spWording->SetString("bsContent", strContent.GetString());
    spWording->SetString("bsImage", bsImage.m_str);
    return BuildRichMediaElems(dwUin, nChatType, dwSenderUin, spWording, pBizData, spPack, spCtrl);
}

BOOL CConfEntryRichMediaMgr::BuildRichMediaElems(DWORD dwUin, int nChatType, DWORD dwSenderUin, IJMData* pWording,
                                                 IJMData* pBizData, IJMMsgPack* pPack, IRichMediaMsgCtrl* pCtrl) {
    if (pPack == nullptr || pCtrl == nullptr) return FALSE;

    CJMComPtr<IJMMsgBubbleElem> spBubble;
    pPack->AddNewElem(kMsgElemBubble, com::IidOf<IJMMsgBubbleElem>(), spBubble.ppv());
    CJMComPtr<IMsgBubbleService> spBubbleService;
    CJMComPtr<IJMData> spBubbleInfo;
    if (!Util::Core::GetService(&spBubbleService) || !spBubbleService ||
        FAILED(spBubbleService->GetBubbleInfo(dwSenderUin, kBubbleOfMessages, &spBubbleInfo)) || !spBubbleInfo ||
        !spBubble)
        return FALSE;
    DWORD dwBubbleId = 0;
    spBubbleInfo->GetDWord("dwMsgBubbleID", &dwBubbleId);
    spBubble->SetBubbleID(dwBubbleId);

    CJMComPtr<IJMMsgCustomElem> spCustom;
    pPack->AddNewElem(kMsgElemCustom, com::IidOf<IJMMsgCustomElem>(), spCustom.ppv());
    CJMComPtr<IJMData> spExtra = Util::Data::NewData();
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (!spCustom || !spExtra || !spData) return FALSE;
    spExtra->SetBool(kSelfMsg, TRUE);
    spExtra->SetBool("bMsgCombine", TRUE);
    spExtra->SetPtr("ExtraData", pCtrl);
    spCustom->Init(CLSID_RichMediaMsgElem, CoreGetPluginName().GetString(), spExtra);

    spData->SetBool("bAutoWidth", TRUE);
    spData->SetBool("bWidthAsRichEdit", FALSE);
    spData->SetBool("bTextNeedIndent", TRUE);
    spData->SetDWord(kSessionUin, dwUin);
    spData->SetInt(kSessionChatType, nChatType);
    spData->SetData(kWording, pWording);
    if (pBizData != nullptr) spData->SetData("dataBiz", pBizData);
    spCustom->SetData(spData);
    return TRUE;
}

// --- the cards --------------------------------------------------------------------------------

HRESULT CConfEntryRichMediaMgr::OnRichFrameCreateElem(GUID clsidElem, IJMData* pCreateData, IZKElement* pOwner) {
    if (!(clsidElem == CLSID_RichMediaMsgElem) || pCreateData == nullptr) return E_FAIL;
    CJMComPtr<IJMData> spCustom = PtrOf<IJMData>(pCreateData, "pCustomData");
    if (!spCustom) return E_FAIL;
    DWORD dwSessionUin = 0;
    INT nSessionChatType = -1;
    CJMComPtr<IJMData> spWording;
    if (FAILED(spCustom->GetDWord(kSessionUin, &dwSessionUin)) ||
        FAILED(spCustom->GetInt(kSessionChatType, &nSessionChatType)) ||
        FAILED(spCustom->GetData(kWording, &spWording)) || !spWording)
        return E_FAIL;
    CJMComPtr<IRichMediaMsgCtrl> spCtrl = PtrOf<IRichMediaMsgCtrl>(PtrOf<IJMData>(pCreateData, "pInfoData"), "ExtraData");
    if (!spCtrl) return E_FAIL;

    CJMStringW strContent, strImage;
    Util::Data::GetJMDataStr(spWording, "bsContent", strContent);
    Util::Data::GetJMDataStr(spWording, "bsImage", strImage);
    spCtrl->Init(pOwner, pCreateData);
    spCtrl->SetTitle(LoadPluginString(kTextTitle).GetString());
    spCtrl->SetContent(strContent.GetString());
    spCtrl->SetAbstract(LoadPluginString(kTextAbstract).GetString());
    spCtrl->SetResponse(LoadPluginString(kTextResponse).GetString());
    spCtrl->SetShowMode(kCtrlShowMode);
    if (!strImage.IsEmpty()) spCtrl->SetImage(strImage.GetString());
    spCtrl->SetCustomData(spCustom);

    CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(spCtrl.p());
    m_eventHelper.AddParamEventListener(spElement, ZKEvent_RichMediaMsgCtrlClick,
                                        &CConfEntryRichMediaMgr::OnRichMediaMsgCtrlEvent);
    m_mapRecords[{dwSessionUin, nSessionChatType}].push_back({strContent, spCtrl});
    return S_OK;
}

HRESULT CConfEntryRichMediaMgr::OnRichMediaMsgCtrlEvent(IJMData* pParam) {
    CJMComPtr<IJMData> spCustom = DataOf(pParam, "extData");
    if (!spCustom) return S_OK;
    DWORD dwSessionUin = 0;
    INT nSessionChatType = -1;
    spCustom->GetDWord(kSessionUin, &dwSessionUin);
    spCustom->GetInt(kSessionChatType, &nSessionChatType);
    if (dwSessionUin == 0 || nSessionChatType == -1) return S_OK;
    CJMComPtr<IJMData> spBiz = DataOf(spCustom, "dataBiz");
    FOLIO_BROADCAST(IRichMediaMsgCtrlExt, OnRichMediaMsgCtrlClick(dwSessionUin, nSessionChatType, spBiz));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfEntryRichMediaMgr::ClearRichMedia(DWORD dwUin, int nChatType) {
    ClearRichMediaRecords(FALSE, dwUin, nChatType);
    return S_OK;
}

void CConfEntryRichMediaMgr::ClearRichMediaRecords(BOOL bAll, DWORD dwUin, int nChatType) {
    if (bAll) {
        std::map<ChatKey, std::vector<tagRichMediaRecord>> records;
        records.swap(m_mapRecords);
        for (auto& [key, list] : records) DropRecords(list);
        return;
    }
    auto it = m_mapRecords.find({dwUin, nChatType});
    if (it == m_mapRecords.end()) return;
    std::vector<tagRichMediaRecord> list;
    list.swap(it->second);
    DropRecords(list);
}

void CConfEntryRichMediaMgr::DropRecords(std::vector<tagRichMediaRecord>& records) {
    for (const tagRichMediaRecord& record : records) {
        if (!record.spCtrl) continue;
        record.spCtrl->Uninit();
        CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(record.spCtrl.p());
        m_eventHelper.RemoveEventListener(spElement, ZKEvent_RichMediaMsgCtrlClick);
    }
    records.clear();
}

std::vector<tagRichMediaRecord> CConfEntryRichMediaMgr::Records(DWORD dwUin, int nChatType) const {
    auto it = m_mapRecords.find({dwUin, nChatType});
    return it != m_mapRecords.end() ? it->second : std::vector<tagRichMediaRecord>{};
}

bool CConfEntryRichMediaMgr::HasRecordList(DWORD dwUin, int nChatType) const {
    return m_mapRecords.contains({dwUin, nChatType});
}

// --- host events ------------------------------------------------------------------------------

HRESULT CConfEntryRichMediaMgr::OnRichMediaChatFrameEvent(DWORD dwUin, INT nEvent, IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    if (nEvent == kChatFrameClosed) {
        INT nChatType = -1;
        pData->GetInt("nChatFrameType", &nChatType);
        ClearRichMediaRecords(FALSE, dwUin, nChatType);
    }
    return S_OK;
}

HRESULT CConfEntryRichMediaMgr::OnContactIMStatusEvt(int nType, DWORD dwUin, IJMData* pData) {
    if (nType != kContactStatusChanged || dwUin != Util::Contact::GetSelfUin()) return S_OK;
    WORD wStatus = kStatusOffline;
    if (pData != nullptr) pData->GetWord("wStatus", &wStatus);
    FOLIO_AVLOG(2, kTag, L"OnContactIMStatusEvt | dwUin=%lu, wStatus=%u", dwUin, static_cast<DWORD>(wStatus));
    if (!IsOnlineStatus(wStatus)) ClearRichMediaRecords(TRUE, 0, 0);
    return S_OK;
}
