// The creation stand-in: each request takes the next scripted outcome and answers on the UI
// loop; a made group or discussion exists in the contact data from then on.
#include "keelson/GroupCreate.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "hearth/DataUtil.h"
#include "keelson/BagCopy.h"
#include "keelson/ContactUtil.h"
#include "keelson/GroupCreateSim.h"
#include "keelson/sim.h"
#include "quillon/MainLoop.h"

namespace {

using keelson::sim::CreateOutcome;

constexpr DWORD kDefaultDelayMs = 100;
constexpr DWORD kFirstGroup = 39001;
constexpr DWORD kFirstDiscuss = 49001;

struct Kind {
    std::deque<CreateOutcome> queued;
    std::vector<CJMComPtr<IJMData>> requests;
    DWORD dwNext;
};

struct CreateWorld {
    std::mutex mu;
    Kind groups{{}, {}, kFirstGroup};
    Kind discussions{{}, {}, kFirstDiscuss};
};

CreateWorld& World() {
    static auto* world = new CreateWorld;  // never destroyed: read until the process ends
    return *world;
}

void Later(DWORD ms, std::function<void()> task) {
    Quillon::MessageLoop* pLoop = Util::Misc::IsInitAsyncMsgLoop() ? Util::Misc::GetMainThreadLoop() : nullptr;
    if (pLoop == nullptr)
        task();
    else
        pLoop->PostDelayedTask(std::move(task), ms);
}

// A copy of the request without its object fields, so that a record holds no caller alive.
CJMComPtr<IJMData> RecordOf(IJMData* pRequest) {
    CJMComPtr<IJMData> spCopy = keelson::CopyBag(pRequest);
    DWORD dwCount = 0;
    if (!spCopy || FAILED(spCopy->GetFieldCount(&dwCount))) return spCopy;
    for (DWORD i = dwCount; i-- > 0;) {
        BSTR bsName = nullptr;
        if (FAILED(spCopy->GetFieldName(i, &bsName)) || bsName == nullptr) continue;
        std::string key;
        for (const wchar_t* p = bsName; *p != L'\0'; ++p) key += static_cast<char>(*p);
        SysFreeString(bsName);
        if (spCopy->IsFieldType(key.c_str(), JMDT_Ptr) == S_OK) spCopy->RemoveField(key.c_str());
    }
    return spCopy;
}

// The outcome of a request of that kind, recorded.
CreateOutcome TakeOutcome(Kind& kind, IJMData* pRequest) {
    CJMComPtr<IJMData> spRecord = RecordOf(pRequest);
    std::lock_guard<std::mutex> guard(World().mu);
    kind.requests.push_back(spRecord);
    CreateOutcome outcome;
    if (!kind.queued.empty()) {
        outcome = kind.queued.front();
        kind.queued.pop_front();
    } else {
        outcome.dwDelayMs = kDefaultDelayMs;
    }
    if (outcome.nResult == -2 && outcome.dwNewUin == 0) outcome.dwNewUin = kind.dwNext;
    if (outcome.nResult == -2 && outcome.dwNewUin >= kind.dwNext) kind.dwNext = outcome.dwNewUin + 1;
    return outcome;
}

HRESULT Answer(Kind& kind, IJMData* pRequest, IJMCallback* pCallback, const char* pszNewKey,
               void (*pfnExist)(DWORD, bool)) {
    const CreateOutcome outcome = TakeOutcome(kind, pRequest);
    if (FAILED(outcome.hrRequest)) return outcome.hrRequest;
    CJMComPtr<IJMCallback> spCallback(pCallback);
    Later(outcome.dwDelayMs, [outcome, spCallback, pszNewKey, pfnExist] {
        CJMComPtr<IJMData> spReply =
            outcome.spReplyFields ? keelson::CopyBag(outcome.spReplyFields) : Util::Data::NewData();
        if (!spReply) return;
        if (outcome.nResult == -2) {
            spReply->SetDWord(pszNewKey, outcome.dwNewUin);
            pfnExist(outcome.dwNewUin, true);
        }
        if (spCallback) spCallback->OnCallback(outcome.nResult, spReply);
    });
    return S_OK;
}

}  // namespace

namespace Util::Group {

CJMStringW GetGroupNameFromUinArray(DWORD, DWORD dwSelfUin, BOOL bWithSelf, IJMArray* pUins, BOOL) {
    std::wstring name;
    auto add = [&name](DWORD dwUin) {
        CJMStringW strName = Util::Misc::GetPublicNameEx(dwUin);
        if (strName.IsEmpty()) strName.Format(L"%lu", dwUin);
        if (!name.empty()) name += L", ";
        name += strName.GetString();
    };
    if (bWithSelf) add(dwSelfUin);
    DWORD dwCount = 0;
    if (pUins != nullptr) pUins->GetCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        DWORD dwUin = 0;
        if (SUCCEEDED(pUins->GetDWord(i, &dwUin)) && dwUin != 0 && !(bWithSelf && dwUin == dwSelfUin)) add(dwUin);
    }
    return CJMStringW(name.c_str());
}

HRESULT CreateGroup(IJMData* pOptions, IJMCallback* pCallback) {
    return Answer(World().groups, pOptions, pCallback, "dwGroupId", &keelson::sim::SetGroupExist);
}

HRESULT CreateDiscuss_Pellam(IJMData* pData, IJMCallback* pCallback, CJMStringW* pstrText, DWORD) {
    const HRESULT hr =
        Answer(World().discussions, pData, pCallback, "dwDisUin", &keelson::sim::SetDiscussExist);
    if (FAILED(hr) && pstrText != nullptr) *pstrText = L"the discussion cannot be made now";
    return hr;
}

}  // namespace Util::Group

namespace keelson::sim {

void QueueGroupCreate(const CreateOutcome& outcome) {
    std::lock_guard<std::mutex> guard(World().mu);
    World().groups.queued.push_back(outcome);
}

void QueueDiscussCreate(const CreateOutcome& outcome) {
    std::lock_guard<std::mutex> guard(World().mu);
    World().discussions.queued.push_back(outcome);
}

std::vector<CJMComPtr<IJMData>> GroupCreates() {
    std::lock_guard<std::mutex> guard(World().mu);
    return World().groups.requests;
}

std::vector<CJMComPtr<IJMData>> DiscussCreates() {
    std::lock_guard<std::mutex> guard(World().mu);
    return World().discussions.requests;
}

void ResetCreates() {
    std::lock_guard<std::mutex> guard(World().mu);
    World().groups = Kind{{}, {}, kFirstGroup};
    World().discussions = Kind{{}, {}, kFirstDiscuss};
}

}  // namespace keelson::sim
