#include "tiller/ChatMsg.h"

#include <map>
#include <utility>

#include "tiller/ChatMsgSim.h"
#include "tiller/ChatSession.h"
#include "tiller/Detail.h"

namespace {

using ChatKey = std::pair<DWORD, int>;

constexpr INT kCodeAroundTime = 13;

// Histories run on the UI thread only, as the host's chats do.
struct HistoryWorld {
    std::map<ChatKey, std::vector<tiller::sim::HistoryMsg>> history;
    std::function<void(const tiller::sim::WrittenMsg&)> observer;
};

HistoryWorld& World() {
    static auto* world = new HistoryWorld;  // never destroyed: read until the process ends
    return *world;
}

template <class I>
CJMComPtr<I> PtrOf(IJMData* pData, LPCSTR key) {
    CJMComPtr<IUnknown> spUnknown;
    if (FAILED(pData->GetPtr(key, &spUnknown)) || !spUnknown) return {};
    return com::QueryTo<I>(spUnknown.p());
}

HRESULT PutMsg(IJMData* pRet, LPCSTR key, const tiller::sim::HistoryMsg& msg) {
    CJMComPtr<IJMData> spMsg, spData;
    HRESULT hr = pRet->NewData(key, &spMsg);
    if (FAILED(hr)) return hr;
    spMsg->SetDWord("dwMsgStartCp", msg.dwStartCp);
    spMsg->SetDWord("dwMsgBodyEndCp", msg.dwBodyEndCp);
    hr = spMsg->NewData("DataMsg", &spData);
    if (FAILED(hr)) return hr;
    spData->SetDWord("dwMsgCookie", msg.dwCookie);
    spData->SetDWord("dwTime", msg.dwTime);
    return S_OK;
}

}  // namespace

namespace Util::ChatSession {

BOOL WriteMsgInChatSession(DWORD dwUin, int nChatType, IJMData* pData) {
    if (pData == nullptr || !IsChatSessionOpen(dwUin, nChatType)) return FALSE;
    tiller::sim::WrittenMsg msg;
    msg.spPack = PtrOf<IJMMsgPack>(pData, "iMsgPack");
    if (!msg.spPack) return FALSE;
    msg.dwUin = dwUin;
    msg.nChatType = nChatType;
    msg.text = tiller::sim::PackText(msg.spPack);
    pData->GetDWord("dwShowType", &msg.dwShowType);
    msg.spOptions = pData;
    msg.bFromBag = true;
    tiller::detail::RecordWrittenMsg(std::move(msg));
    return TRUE;
}

HRESULT GetMsg(DWORD dwUin, int nChatType, IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    INT nCode = 0;
    pData->GetInt("nCode", &nCode);
    if (nCode != kCodeAroundTime) return E_NOTIMPL;
    ULONGLONG u64Time = 0;
    pData->GetUInt64("u64Data", &u64Time);

    const tiller::sim::HistoryMsg* pLessEqual = nullptr;
    const tiller::sim::HistoryMsg* pGreater = nullptr;
    auto it = World().history.find({dwUin, nChatType});
    if (it != World().history.end()) {
        for (const tiller::sim::HistoryMsg& msg : it->second) {
            if (msg.dwTime <= u64Time) {
                if (pLessEqual == nullptr || msg.dwTime >= pLessEqual->dwTime) pLessEqual = &msg;
            } else if (pGreater == nullptr || msg.dwTime < pGreater->dwTime) {
                pGreater = &msg;
            }
        }
    }
    CJMComPtr<IJMData> spRet;
    HRESULT hr = pData->NewData("DataRet", &spRet);
    if (FAILED(hr)) return hr;
    if (pLessEqual != nullptr && FAILED(hr = PutMsg(spRet, "dataLessEqual", *pLessEqual))) return hr;
    if (pGreater != nullptr && FAILED(hr = PutMsg(spRet, "dataGreater", *pGreater))) return hr;
    return S_OK;
}

}  // namespace Util::ChatSession

namespace tiller::detail {

void NotifyMsgWritten(const tiller::sim::WrittenMsg& msg) {
    const auto observer = World().observer;  // it may be replaced while it runs
    if (observer) observer(msg);
}

void ResetChatHistories() { World().history.clear(); }

}  // namespace tiller::detail

namespace tiller::sim {

void SetChatHistory(DWORD dwUin, int nChatType, const std::vector<HistoryMsg>& history) {
    World().history[{dwUin, nChatType}] = history;
}

void SetMsgWrittenObserver(std::function<void(const WrittenMsg&)> observer) { World().observer = std::move(observer); }

}  // namespace tiller::sim
