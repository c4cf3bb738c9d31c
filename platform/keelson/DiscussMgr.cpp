/*
 * Plays the host's discussion manager from state held in memory: discussions, member lists, join
 * answers and the results that asynchronous operations are to give. The manager finds, joins and
 * adds discussions, and hands out objects that hold little more than a number and look the rest up
 * in the shared state; a second manager handles member names. An asynchronous operation logs its
 * call, copies the configured result under the lock, then queues a task that applies the change
 * and calls the sink. The keelson::sim functions set up, inspect and reset the state, so an answer
 * must be configured before the call it is meant for.
 */
#include "keelson/DiscussMgr.h"

#include <algorithm>
#include <functional>
#include <string>
#include <map>
#include <mutex>
#include <utility>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/DiscussRemarkMgr.h"
#include "keelson/DiscussSim.h"
#include "keelson/ContactUtil.h"
#include "keelson/GroupUtil.h"
#include "keelson/MsgRouteSim.h"
#include "quillon/MainLoop.h"

namespace {

using keelson::sim::DiscussCall;
using keelson::sim::DiscussInfo;
using keelson::sim::DiscussJoin;

// One mutex guards all the fields. It is not recursive, so code holding it must not call Record,
// Know, Info or Members, which lock it themselves. The LONG results start at -2, the sinks'
// success code, and cRemarkResult at 0, which lets a name change through, so a fresh state answers
// these operations with success. A join is different: it needs an entry in `joins`.
struct DiscussWorld {
    std::mutex lock;
    std::map<DWORD, DiscussInfo> discussions;
    std::map<DWORD, std::vector<DWORD>> members;
    std::map<std::wstring, DiscussJoin> joins;
    // Joined discussions the manager does not know yet, by number.
    std::map<DWORD, DiscussJoin> pending;
    std::vector<DiscussCall> calls;
    LONG nRenameResult = -2;
    std::wstring renamePrompt;
    BYTE cRemarkResult = 0;
    bool addRefused = false;
    LONG nAddResult = -2;
    LONG nRefreshResult = -2;
    bool refreshRefused = false;
    LONG nAddMembersResult = -2;
    LONG nPrepareResult = -2;
};

DiscussWorld& World() {
    static auto* world = new DiscussWorld;  // never destroyed: read until the process ends
    return *world;
}

// Takes the lock itself, so the caller must not hold it. The log shows the order in which calls
// were made, not the order in which they were answered.
void Record(DiscussCall call) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().calls.push_back(std::move(call));
}

// Runs `task` on the UI loop `ms` from now; at once without a loop.
void Later(DWORD ms, std::function<void()> task) {
    // Without a loop the task runs inside this call, so a sink can hear its answer before the
    // method that took it has returned. Callers must have released World().lock by then, because
    // the tasks lock it again. With a loop, even a delay of 0 goes through the queue.
    Quillon::MessageLoop* pLoop = Util::Misc::IsInitAsyncMsgLoop() ? Util::Misc::GetMainThreadLoop() : nullptr;
    if (pLoop == nullptr) {
        task();
    } else if (ms == 0) {
        pLoop->PostTask(std::move(task));
    } else {
        pLoop->PostDelayedTask(std::move(task), ms);
    }
}

// Turns a joined or added discussion into a known one. The info is overwritten, but an empty
// member list in the join keeps whatever list was set before. Erasing the pending entry under the
// same lock means that nobody can see the discussion as both pending and known.
void Know(DWORD dwUin, const DiscussJoin& join) {
    {
        std::lock_guard<std::mutex> guard(World().lock);
        World().discussions[dwUin] = join.info;
        if (!join.members.empty()) World().members[dwUin] = join.members;
        World().pending.erase(dwUin);
    }
    keelson::sim::SetDiscussExist(dwUin, true);
}

CJMComPtr<IJMData> Bag() { return Util::Data::NewData(); }

// Reads the world on every call, so a change shows in objects handed out earlier.
class CDiscuss : public com::CComObjectRootEx, public IJMDiscuss {
public:
    FOLIO_COM_MAP(CDiscuss, IJMDiscuss)
    void Init(DWORD dwUin) { m_dwUin = dwUin; }

    HRESULT STDMETHODCALLTYPE GetName(BSTR* pbsName) override {
        if (pbsName == nullptr) return E_POINTER;
        DiscussInfo info = Info();
        *pbsName = SysAllocString(info.name.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUnavailableFlag(DWORD* pdwFlag) override {
        if (pdwFlag == nullptr) return E_POINTER;
        *pdwFlag = Info().unavailable;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConfState(INT* pnState) override { return Optional(Info().confState, pnState); }
    HRESULT STDMETHODCALLTYPE GetConfAttr(INT* pnAttr) override { return Optional(Info().confAttr, pnAttr); }
    HRESULT STDMETHODCALLTYPE GetRecvSetting(DWORD* pdwSetting) override {
        if (pdwSetting == nullptr) return E_POINTER;
        *pdwSetting = Info().recvSetting;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAttrCode(DWORD* pdwCode) override {
        if (pdwCode == nullptr) return E_POINTER;
        *pdwCode = Info().attrCode;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE IsMember(DWORD dwUin, BOOL* pbMember) override {
        if (pbMember == nullptr) return E_POINTER;
        // Searches a copy of the list, so the lock is held just for the copying.
        const std::vector<DWORD> members = Members();
        *pbMember = std::find(members.begin(), members.end(), dwUin) != members.end() ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConfSysAttr(DWORD* pdwAttr) override {
        if (pdwAttr == nullptr) return E_POINTER;
        *pdwAttr = Info().confSysAttr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSelfShowName(BSTR* pbsName) override {
        if (pbsName == nullptr) return E_POINTER;
        const DWORD dwSelf = Util::Contact::GetSelfUin();
        CJMStringW strName = Util::Group::GetDiscussMemShowName(m_dwUin, dwSelf);
        // Falls back to the account's public name when it has no name of its own in this
        // discussion.
        if (strName.IsEmpty()) strName = Util::Misc::GetPublicNameEx(dwSelf);
        *pbsName = SysAllocString(strName.GetString());
        return *pbsName != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE QuitDiscuss(IJMData* pOptions) override {
        INT nNoPreexit = 0;
        if (pOptions != nullptr) {
            DWORD dw = 0;
            BOOL b = FALSE;
            // The option is accepted as a DWORD or as a BOOL, with the DWORD tried first. A bag
            // holding DWORD 1 logs 1, one holding BOOL FALSE logs 0, and a null bag or a missing
            // key also logs 0.
            if (SUCCEEDED(pOptions->GetDWord("bNoPreexitDiscuss", &dw)))
                nNoPreexit = static_cast<INT>(dw);
            else if (SUCCEEDED(pOptions->GetBool("bNoPreexitDiscuss", &b)))
                nNoPreexit = b;
        }
        // Leaving is just logged: the discussion stays known and its member list is unchanged.
        Record({L"quit", m_dwUin, 0, L"", nNoPreexit});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddMembers(IJMArray* pRequest, DWORD dwFlag, IJMDiscussSink* pSink) override {
        std::vector<DWORD> accounts;
        CJMComPtr<IJMData> spFirst;
        CJMComPtr<IJMArray> spUins;
        // Only the first bag of the request is read. A null request, an empty array or a missing
        // "arMemsUin" leaves the account list empty, and the call is still logged and answered.
        if (pRequest != nullptr && SUCCEEDED(pRequest->GetData(0, &spFirst)) && spFirst &&
            SUCCEEDED(spFirst->GetArray("arMemsUin", &spUins)) && spUins) {
            DWORD dwCount = 0;
            spUins->GetCount(&dwCount);
            for (DWORD i = 0; i < dwCount; ++i) {
                DWORD dwUin = 0;
                if (SUCCEEDED(spUins->GetDWord(i, &dwUin))) accounts.push_back(dwUin);
            }
        }
        std::wstring text;
        // Joins the accounts with commas for the log: 1001 and 1002 become "1001,1002", and an
        // empty list gives an empty text.
        for (DWORD dwUin : accounts) text += (text.empty() ? L"" : L",") + std::to_wstring(dwUin);
        Record({L"addMembers", m_dwUin, 0, text, static_cast<INT>(dwFlag)});
        LONG nResult;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            // The result is fixed here, when the call is made. A SetAddMembersAnswer that comes
            // before the queued task runs affects later calls only.
            nResult = World().nAddMembersResult;
        }
        CJMComPtr<IJMDiscussSink> spSink(pSink);
        // The task gets the number and a counted sink pointer instead of `this`, because the
        // caller may release the discussion object before the task runs.
        const DWORD dwUin = m_dwUin;
        Later(0, [spSink, dwUin, accounts, nResult] {
            if (nResult == -2) {
                std::lock_guard<std::mutex> guard(World().lock);
                // Accounts already present are skipped, as are repeats within the request: members
                // {5} plus accounts {5, 6, 6} end as {5, 6}. The guard ends with the enclosing
                // block, so the sink is called without the lock and may ask for the member list.
                std::vector<DWORD>& members = World().members[dwUin];
                for (DWORD dwMember : accounts)
                    if (std::find(members.begin(), members.end(), dwMember) == members.end()) members.push_back(dwMember);
            }
            if (spSink) spSink->OnCallback(nResult, dwUin, nullptr);
        });
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Rename(BSTR bsName, IJMDiscussSink* pSink, DWORD dwFlag) override {
        const std::wstring name = bsName != nullptr ? bsName : L"";
        Record({L"rename", m_dwUin, 0, name, static_cast<INT>(dwFlag)});
        LONG nResult;
        std::wstring prompt;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            nResult = World().nRenameResult;
            prompt = World().renamePrompt;
        }
        CJMComPtr<IJMDiscussSink> spSink(pSink);
        const DWORD dwUin = m_dwUin;
        Later(0, [spSink, dwUin, name, nResult, prompt, dwFlag] {
            // The stored name changes only on success and with flag 1. With any other flag a
            // successful rename is answered but GetName keeps returning the old name.
            if (nResult == -2 && dwFlag == 1) {
                {
                    // This inner scope frees the lock before the name is passed on outside this
                    // state. A discussion removed in the meantime is not created again here.
                    std::lock_guard<std::mutex> guard(World().lock);
                    if (auto it = World().discussions.find(dwUin); it != World().discussions.end())
                        it->second.name = name;
                }
                // The host's own list shows the new name too.
                keelson::sim::SetDiscussName(dwUin, name);
            }
            CJMComPtr<IJMData> spReply;
            // Only a failure carries a bag, with the prompt set through SetRenameAnswer; on
            // success the sink gets a null reply.
            if (nResult != -2) {
                spReply = Bag();
                if (spReply) spReply->SetString("strFailPrompt", prompt.c_str());
            }
            if (spSink) spSink->OnCallback(nResult, dwUin, spReply);
        });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMemberList(IJMArray** ppMembers) override {
        if (ppMembers == nullptr) return E_POINTER;
        *ppMembers = nullptr;
        CJMComPtr<IJMArray> spList;
        if (!Util::Data::CreateJMArray(&spList) || !spList) return E_OUTOFMEMORY;
        // Builds one new bag per member from a copy of the list. A discussion without members
        // gives an empty array and S_OK, not an error. On an early return the smart pointer
        // releases the partly filled array, and the caller's pointer stays null.
        for (DWORD dwMember : Members()) {
            CJMComPtr<IJMData> spMember = Bag();
            if (!spMember) return E_OUTOFMEMORY;
            spMember->SetDWord("dwUin", dwMember);
            spList->AddData(spMember);
        }
        *ppMembers = spList.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetConfState(INT nState) override {
        // The call is logged first, so it appears in the log even when Update then returns E_FAIL
        // for a discussion that is not known.
        Record({L"confState", m_dwUin, 0, L"", nState});
        return Update([nState](DiscussInfo& info) { info.confState = nState; });
    }
    HRESULT STDMETHODCALLTYPE SetConfAttr(INT nAttr) override {
        Record({L"confAttr", m_dwUin, 0, L"", nAttr});
        return Update([nAttr](DiscussInfo& info) { info.confAttr = nAttr; });
    }
    HRESULT STDMETHODCALLTYPE Refresh(IJMDiscussSink* pSink) override {
        Record({L"refresh", m_dwUin, 0, L"", 0});
        LONG nResult;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            // A refusal is reported through the return value alone: the sink is never called,
            // though the call has already been logged.
            if (World().refreshRefused) return E_FAIL;
            nResult = World().nRefreshResult;
        }
        CJMComPtr<IJMDiscussSink> spSink(pSink);
        const DWORD dwUin = m_dwUin;
        Later(0, [spSink, dwUin, nResult] {
            if (spSink) spSink->OnCallback(nResult, dwUin, nullptr);
        });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCreator(DWORD* pdwCreator) override {
        if (pdwCreator == nullptr) return E_POINTER;
        *pdwCreator = Info().creator;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EndInterview(BOOL bFlag) override {
        Record({L"endInterview", m_dwUin, 0, L"", bFlag});
        return S_OK;
    }

private:
    std::vector<DWORD> Members() const {
        std::lock_guard<std::mutex> guard(World().lock);
        auto it = World().members.find(m_dwUin);
        return it != World().members.end() ? it->second : std::vector<DWORD>{};
    }
    // An unknown number yields a default DiscussInfo instead of an error. An object handed out
    // before RemoveDiscussInfo therefore keeps answering, with default values.
    DiscussInfo Info() const {
        std::lock_guard<std::mutex> guard(World().lock);
        auto it = World().discussions.find(m_dwUin);
        return it != World().discussions.end() ? it->second : DiscussInfo{};
    }
    // Runs `change` with the lock held, so that reading and writing the entry is one step. The
    // function passed in must not call anything that locks the state again. Unlike Info, an
    // unknown discussion is an error here, and no entry is created.
    HRESULT Update(const std::function<void(DiscussInfo&)>& change) const {
        std::lock_guard<std::mutex> guard(World().lock);
        auto it = World().discussions.find(m_dwUin);
        if (it == World().discussions.end()) return E_FAIL;
        change(it->second);
        return S_OK;
    }
    // Separates "no value" from a value of 0: an empty optional returns S_FALSE and leaves *out as
    // it was, so callers must compare with S_OK, since SUCCEEDED is true for both.
    static HRESULT Optional(const std::optional<INT>& value, INT* out) {
        if (out == nullptr) return E_POINTER;
        if (!value) return S_FALSE;
        *out = *value;
        return S_OK;
    }
    DWORD m_dwUin = 0;
};

class CDiscussMgr : public com::CComObjectRootEx, public IDiscussMgr, public IDiscussMgrEx {
public:
    FOLIO_COM_MAP(CDiscussMgr, IDiscussMgr, IDiscussMgrEx)

    HRESULT STDMETHODCALLTYPE GetDiscuss(DWORD dwDiscussUin, IJMDiscuss** ppDiscuss) override {
        if (ppDiscuss == nullptr) return E_POINTER;
        *ppDiscuss = nullptr;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            // Existence is checked only when the object is created. A discussion still waiting in
            // `pending` counts as unknown and gives E_FAIL.
            if (World().discussions.count(dwDiscussUin) == 0) return E_FAIL;
        }
        // Each call makes a new object, so two pointers for the same discussion differ, yet both
        // show the same data because it lives in the shared state.
        CJMComPtr<com::CComObjectNoLock<CDiscuss>> discuss;
        const HRESULT hr = com::MakeObject(discuss);
        if (FAILED(hr)) return hr;
        discuss->Init(dwDiscussUin);
        *ppDiscuss = discuss.Detach();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE JoinDiscussBySig(BSTR bsSig, IJMCallback* pCallback) override {
        const std::wstring sig = bsSig != nullptr ? bsSig : L"";
        Record({L"join", 0, 0, sig, 0});
        DiscussJoin join;
        bool known = false;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            if (auto it = World().joins.find(sig); it != World().joins.end()) {
                join = it->second;
                known = true;
            }
        }
        // A signature without a configured join is answered with -1 and a prompt, through the same
        // delayed path as any other failure. The delay is then the default answerMs.
        if (!known) {
            join.nResult = -1;
            join.failPrompt = L"unknown signature";
        }
        CJMComPtr<IJMCallback> spCallback(pCallback);
        Later(join.answerMs, [spCallback, join] {
            CJMComPtr<IJMData> spReply = Bag();
            if (join.nResult == -2) {
                if (spReply) spReply->SetDWord("dwDisUin", join.dwDiscussUin);
                // A successful join has three courses. With knownAfterMs 0 the discussion is known
                // before the callback runs, so the callback can fetch it at once. With a larger
                // value it becomes known later. With no value it stays pending until AddDiscuss
                // takes it.
                if (join.knownAfterMs && *join.knownAfterMs == 0) {
                    Know(join.dwDiscussUin, join);
                } else {
                    {
                        std::lock_guard<std::mutex> guard(World().lock);
                        World().pending[join.dwDiscussUin] = join;
                    }
                    const DWORD dwUin = join.dwDiscussUin;
                    if (join.knownAfterMs) {
                        // This delay counts from the answer, not from the join call: with answerMs
                        // 100 and knownAfterMs 200 the callback comes after about 100 ms and the
                        // discussion is known after about 300. Without a loop both happen at once,
                        // and the discussion is known before the callback.
                        Later(*join.knownAfterMs, [dwUin] {
                            DiscussJoin known;
                            {
                                std::lock_guard<std::mutex> guard(World().lock);
                                // The pending entry is read again instead of using the captured
                                // join, since AddDiscuss or ResetDiscussMgr may have removed it
                                // while the timer ran.
                                auto it = World().pending.find(dwUin);
                                if (it == World().pending.end()) return;  // added meanwhile
                                known = it->second;
                            }
                            Know(dwUin, known);
                        });
                    }
                }
            } else if (spReply) {
                spReply->SetString("strFailPrompt", join.failPrompt.c_str());
            }
            if (spCallback) spCallback->OnCallback(join.nResult, spReply);
        });
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE PrepareDiscuss(DWORD dwDiscussUin, DWORD dwFlag, IJMCallback* pCallback) override {
        Record({L"prepare", dwDiscussUin, 0, L"", static_cast<INT>(dwFlag)});
        LONG nResult;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            nResult = World().nPrepareResult;
        }
        CJMComPtr<IJMCallback> spCallback(pCallback);
        Later(0, [spCallback, dwDiscussUin, nResult] {
            CJMComPtr<IJMData> spReply = Bag();
            if (nResult == -2) {
                {
                    std::lock_guard<std::mutex> guard(World().lock);
                    // Success clears the unavailable flag of a known discussion. For an unknown
                    // one nothing is changed or created, but the answer is still success with the
                    // same number.
                    if (auto it = World().discussions.find(dwDiscussUin); it != World().discussions.end())
                        it->second.unavailable = 0;
                }
                if (spReply) spReply->SetDWord("dwDisUin", dwDiscussUin);
            }
            if (spCallback) spCallback->OnCallback(nResult, spReply);
        });
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE AddDiscuss(DWORD dwDiscussUin, DWORD, DWORD dwFlag, BOOL* pbAdded,
                                         IJMDiscussSink* pSink) override {
        // Logged before any check, so refused calls and calls for known discussions appear in the
        // log too.
        Record({L"add", dwDiscussUin, 0, L"", static_cast<INT>(dwFlag)});
        if (pbAdded == nullptr) return E_POINTER;
        *pbAdded = FALSE;
        DiscussJoin join;
        LONG nResult;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            if (World().addRefused) return E_FAIL;
            // The discussion is already known, so *pbAdded stays FALSE and the sink is never
            // called. A caller that waits for an answer must look at *pbAdded first, not just at
            // the S_OK.
            if (World().discussions.count(dwDiscussUin) != 0) return S_OK;
            // Takes the data left by an earlier join. Without a pending entry `join` keeps its
            // defaults, and a successful add makes the discussion known with default info.
            if (auto it = World().pending.find(dwDiscussUin); it != World().pending.end()) join = it->second;
            nResult = World().nAddResult;
        }
        *pbAdded = TRUE;
        CJMComPtr<IJMDiscussSink> spSink(pSink);
        Later(0, [spSink, dwDiscussUin, join, nResult] {
            // Know runs before the sink, so the sink can already get the discussion. It also
            // erases the pending entry, which turns a join timer that is still running into a
            // no-op. On failure the pending entry stays and a later add can use it.
            if (nResult == -2) Know(dwDiscussUin, join);
            if (spSink) spSink->OnCallback(nResult, dwDiscussUin, nullptr);
        });
        return S_OK;
    }
};

class CDiscussRemarkMgr : public com::CComObjectRootEx, public IDiscussRemarkMgr {
public:
    FOLIO_COM_MAP(CDiscussRemarkMgr, IDiscussRemarkMgr)

    HRESULT STDMETHODCALLTYPE SetMemberName(DWORD dwDiscussUin, DWORD dwMemberUin, BSTR bsName) override {
        const std::wstring name = bsName != nullptr ? bsName : L"";
        Record({L"memberName", dwDiscussUin, dwMemberUin, name, 0});
        // Takes effect at once and without an answer; cRemarkResult has no influence here, unlike
        // in ModifyMemberName.
        keelson::sim::SetDiscussMemShowName(dwDiscussUin, dwMemberUin, name);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ModifyMemberName(DWORD dwDiscussUin, IJMData* pRequest,
                                               IJMDiscussNoResultSink* pSink) override {
        // A null request is turned away before it is logged, and its sink is not called.
        if (pRequest == nullptr) return E_INVALIDARG;
        CJMStringW strName;
        DWORD dwMember = 0;
        Util::Data::GetJMDataStr(pRequest, "strInputText", strName);
        pRequest->GetDWord("dwUin", &dwMember);
        Record({L"modifyMemberName", dwDiscussUin, dwMember, strName.str(), 0});
        BYTE cResult;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            cResult = World().cRemarkResult;
        }
        CJMComPtr<IJMDiscussNoResultSink> spSink(pSink);
        const std::wstring name = strName.str();
        Later(0, [spSink, dwDiscussUin, dwMember, name, cResult] {
            // The name is stored only for result 0, and before the sink is called, so a sink that
            // asks for the show name gets the new one. Any other result leaves the name alone and
            // is reported in "cResult".
            if (cResult == 0) keelson::sim::SetDiscussMemShowName(dwDiscussUin, dwMember, name);
            CJMComPtr<IJMData> spReply = Bag();
            if (spReply) spReply->SetByte("cResult", cResult);
            if (spSink) spSink->OnCallback(spReply);
        });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PrepareMemberNames(DWORD dwDiscussUin, DWORD dwValue, LPCWSTR pszSource) override {
        // Logged only: the DWORD goes into the entry's number and the source into its text, with
        // null read as empty. No names are loaded.
        Record({L"prepareNames", dwDiscussUin, 0, pszSource != nullptr ? pszSource : L"", static_cast<INT>(dwValue)});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryMemberNames(DWORD dwDiscussUin, DWORD dwUin) override {
        Record({L"queryNames", dwDiscussUin, dwUin, L"", 0});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMemberShowName(DWORD dwDiscussUin, DWORD dwMemberUin, BSTR* pbsName) override {
        if (pbsName == nullptr) return E_POINTER;
        *pbsName = SysAllocString(Util::Group::GetDiscussMemShowName(dwDiscussUin, dwMemberUin).GetString());
        return *pbsName != nullptr ? S_OK : E_OUTOFMEMORY;
    }
};

}  // namespace


namespace keelson::sim {

CJMComPtr<IUnknown> NewDiscussMgr() {
    CJMComPtr<com::CComObjectNoLock<CDiscussMgr>> mgr;
    com::MakeObject(mgr);
    // The object has two interfaces that both derive from IUnknown, so a direct conversion would
    // be ambiguous; GetUnknown picks one. If creation fails the result is a null pointer.
    return mgr ? CJMComPtr<IUnknown>(mgr->GetUnknown()) : CJMComPtr<IUnknown>();
}

CJMComPtr<IUnknown> NewDiscussRemarkMgr() {
    CJMComPtr<com::CComObjectNoLock<CDiscussRemarkMgr>> mgr;
    com::MakeObject(mgr);
    return mgr ? CJMComPtr<IUnknown>(mgr->GetUnknown()) : CJMComPtr<IUnknown>();
}

void SetDiscussInfo(DWORD dwDiscussUin, const DiscussInfo& info) {
    std::lock_guard<std::mutex> guard(World().lock);
    // Makes the discussion known to GetDiscuss, replacing earlier info. Members are set
    // separately, and unlike Know this does not call SetDiscussExist.
    World().discussions[dwDiscussUin] = info;
}

void RemoveDiscussInfo(DWORD dwDiscussUin) {
    std::lock_guard<std::mutex> guard(World().lock);
    // Only the info goes. The member list stays, so IsMember on an object handed out earlier still
    // answers from it.
    World().discussions.erase(dwDiscussUin);
}

void SetDiscussMembers(DWORD dwDiscussUin, const std::vector<DWORD>& members) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().members[dwDiscussUin] = members;
}

void SetDiscussJoin(const std::wstring& sig, const DiscussJoin& join) {
    std::lock_guard<std::mutex> guard(World().lock);
    // Replaces an earlier join for the same signature. A join already under way works on its own
    // copy and is not affected.
    World().joins[sig] = join;
}

std::vector<DiscussCall> DiscussCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().calls;
}

void ClearDiscussCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().calls.clear();
}

void SetRenameAnswer(LONG nResult, const std::wstring& failPrompt) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().nRenameResult = nResult;
    World().renamePrompt = failPrompt;
}

void SetRemarkAnswer(BYTE cResult) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().cRemarkResult = cResult;
}

void SetAddMembersAnswer(LONG nResult) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().nAddMembersResult = nResult;
}

void SetAddRefused(bool refused) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().addRefused = refused;
}

void SetAddAnswer(LONG nResult) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().nAddResult = nResult;
}

void SetRefreshAnswer(LONG nResult) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().nRefreshResult = nResult;
}

void SetRefreshRefused(bool refused) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().refreshRefused = refused;
}

// Puts every field back to its initial value by hand, so a field added to DiscussWorld has to be
// added here too. Tasks already queued are not cancelled: an AddDiscuss answer that is still
// waiting will make its discussion known again after the reset.
void ResetDiscussMgr() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().discussions.clear();
    World().members.clear();
    World().joins.clear();
    World().pending.clear();
    World().calls.clear();
    World().nRenameResult = -2;
    World().renamePrompt.clear();
    World().cRemarkResult = 0;
    World().addRefused = false;
    World().nAddResult = -2;
    World().nRefreshResult = -2;
    World().refreshRefused = false;
    World().nAddMembersResult = -2;
    World().nPrepareResult = -2;
}

void SetPrepareAnswer(LONG nResult) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().nPrepareResult = nResult;
}

}  // namespace keelson::sim

namespace keelson::detail {

// What the manager knows of a discussion, for the other discussion services of the library.
std::optional<DiscussInfo> DiscussInfoOf(DWORD dwDiscussUin) {
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = World().discussions.find(dwDiscussUin);
    // Returns nothing for an unknown discussion, so callers can tell it from a known one whose
    // info is all defaults, which CDiscuss::Info does not allow.
    if (it == World().discussions.end()) return std::nullopt;
    return it->second;
}

}  // namespace keelson::detail
