// The room record: its saves told to the listeners through the host core, the conference
// status update, the live member list of the audio/video session, the brief text and the
// plain slots.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "IConfRoomInfo.h"
#include "IJMConferenceEventExt.h"
#include "calyx/AVGSessionSim.h"
#include "core/ConfRoomInfo.h"
#include "module/LibraryModule.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "hearth/sim.h"
#include "keelson/sim.h"
#include "zk/sim.h"

// A member prints as {account, type, phone status}.
static void PrintTo(const tagConfRoomMember& member, std::ostream* os) {
    *os << "{" << member.u64Uin << ", " << int(member.cUinType) << ", " << int(member.cPstnStatus) << "}";
}

namespace {

using folio::testkit::HostFixture;

constexpr DWORD kSelf = 10001;
constexpr DWORD kGroup = 30001;
// This is the session kind of a group. The status updates report the same room as chat type 1, so
// the journal shows 3 in the listener lines and 1 in the status lines.
constexpr DWORD kGroupType = 3;
constexpr LPCWSTR kTag = L"Calyx|ConfRoomInfo";

std::string Utf8(const std::wstring& text) { return hearth::WideToUtf8(text); }

// What the listeners saw, in the order they saw it.
using Journal = std::vector<std::string>;

// A room listener that records each update with what the record answers at that moment.
class CRoomListener : public com::CComObjectRootEx, public IConfRoomInfoExt, public IJMMethodInfo {
public:
    FOLIO_COM_MAP(CRoomListener, IConfRoomInfoExt, IJMMethodInfo)

    void Init(std::string name, Journal* journal, bool bound = true, std::function<void()> onUpdate = {}) {
        m_name = std::move(name);
        m_journal = journal;
        // With bound set to false the listener stays registered but answers FALSE for its update
        // method, which lets a test show that it is passed over.
        m_bound = bound;
        m_onUpdate = std::move(onUpdate);
    }

    HRESULT STDMETHODCALLTYPE OnAppInfoUpdate(tagConfSessionID sessionID, IConfRoomInfo* pRoomInfo) override {
        // The values are read back through the record's getters and not taken from the saved bag.
        // The journal therefore shows whether the record already held the new values when it told
        // its listeners.
        DWORD dwAppType = 0, dwUserCount = 0, dwRoomID = 0;
        pRoomInfo->get_AppType(&dwAppType);
        pRoomInfo->get_UserCount(&dwUserCount);
        pRoomInfo->get_RoomID(&dwRoomID);
        CJMBSTR bsBrief;
        // A failing brief text is a normal state, for instance with no application running. It is
        // journaled as "failed" so that it differs from an empty text.
        const HRESULT hr = pRoomInfo->get_BriefText(&bsBrief);
        m_journal->push_back(m_name + " {" + std::to_string(sessionID.dwUin) + "," + std::to_string(sessionID.dwType) +
                             "} app " + std::to_string(dwAppType) + " users " + std::to_string(dwUserCount) +
                             " room " + std::to_string(dwRoomID) + " brief " +
                             (SUCCEEDED(hr) ? "'" + Utf8(bsBrief.m_str) + "'" : "failed"));
        // The hook runs last because it may release the record: one test drops the final outside
        // reference here. Nothing may touch pRoomInfo after this line.
        if (m_onUpdate) m_onUpdate();
        return S_OK;
    }
    // Answers TRUE for one method name, and only while the listener is bound. Renaming
    // OnAppInfoUpdate in the interface means changing this string as well, or the listener goes
    // silent.
    BOOL STDMETHODCALLTYPE IsMethodBound(LPCWSTR methodName) override {
        return m_bound && std::wstring(methodName) == L"OnAppInfoUpdate" ? TRUE : FALSE;
    }

private:
    std::string m_name;
    // Borrowed from the fixture. The fixture's destructor shuts the core down in its body, which
    // runs before its members, this journal among them, are destroyed.
    Journal* m_journal = nullptr;
    bool m_bound = true;
    std::function<void()> m_onUpdate;
};

// Records the conference status updates.
class CStatusListener : public com::CComObjectRootEx, public IJMConferenceEventExt {
public:
    FOLIO_COM_MAP(CStatusListener, IJMConferenceEventExt)

    void Init(Journal* journal) { m_journal = journal; }

    // This and the next two callbacks have to exist for the interface but leave no trace, so the
    // journal holds nothing but room updates and status updates.
    HRESULT STDMETHODCALLTYPE OnConfDiscMsg(DWORD, DWORD, DWORD, IJMData*, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnNotifyConfSysMsg(IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnConfEvt(DWORD, DWORD, DWORD, IJMData*, BOOL*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnConfStatusUpdate(DWORD dwUin, int nChatType, IJMData* pData) override {
        // The key travels inside the data bag, apart from the number and chat type passed as
        // arguments. Journaling all three shows that they agree.
        CJMStringW strKey;
        Util::Data::GetJMDataStr(pData, "bsKey", strKey);
        m_journal->push_back("status " + std::to_string(dwUin) + " chat " + std::to_string(nChatType) + " key " +
                             Utf8(strKey.str()));
        return S_OK;
    }

private:
    Journal* m_journal = nullptr;
};

// Type and phone status default to 0, so an expected member can be written as just its account:
// {20002} stands for {20002, 0, 0}.
struct Member {
    ULONGLONG uin;
    BYTE cUinType = 0;
    BYTE cPstnStatus = 0;
};

std::vector<tagConfRoomMember> Members(std::initializer_list<Member> list) {
    std::vector<tagConfRoomMember> out;
    for (const Member& m : list) out.push_back({m.uin, m.cUinType, m.cPstnStatus});
    return out;
}

// An array of 32-bit items that tells a count below the number of items it answers, as a
// server array whose count and items disagree.
class CMiscountedArray : public com::CComObjectRootEx, public IJMArray {
public:
    FOLIO_COM_MAP(CMiscountedArray, IJMArray)

    void Init(DWORD count, std::vector<DWORD> items) {
        // Count and items are kept apart and not reconciled. With count 1 and items {1, 5, 6},
        // GetCount tells 1 while GetDWord(2) still answers 6, so a reader that ignores the count
        // picks up values it should not see.
        m_count = count;
        m_items = std::move(items);
    }

    HRESULT STDMETHODCALLTYPE GetCount(DWORD* out) override {
        *out = m_count;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetItemType(DWORD index, INT* out) override {
        // The bound is the real number of items and not the told count. Checking against m_count
        // would make the array consistent and defeat its purpose.
        if (index >= m_items.size()) return E_INVALIDARG;
        *out = JMDT_DWord;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDWord(DWORD index, DWORD* out) override {
        if (index >= m_items.size()) return E_INVALIDARG;
        *out = m_items[index];
        return S_OK;
    }
    // The same items answer as signed or unsigned, so the array does not depend on which of the
    // two getters the record uses.
    HRESULT STDMETHODCALLTYPE GetInt(DWORD index, INT* out) override {
        if (index >= m_items.size()) return E_INVALIDARG;
        *out = static_cast<INT>(m_items[index]);
        return S_OK;
    }
    // The items are 32-bit, so requests for other types fail. The changing methods below answer
    // E_NOTIMPL: the content is fixed by Init.
    HRESULT STDMETHODCALLTYPE GetData(DWORD, IJMData**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE GetUInt64(DWORD, ULONGLONG*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE GetString(DWORD, BSTR*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE AddData(IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddDWord(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddInt(INT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddUInt64(ULONGLONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddString(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveAt(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clear() override { return E_NOTIMPL; }

private:
    DWORD m_count = 0;
    std::vector<DWORD> m_items;
};

CJMComPtr<IJMArray> MiscountedArray(DWORD count, std::vector<DWORD> items) {
    CJMComPtr<com::CComObjectNoLock<CMiscountedArray>> sp;
    EXPECT_EQ(com::MakeObject(sp), S_OK);
    // EXPECT_EQ does not stop the function, so a failed creation has to leave here before sp is
    // used.
    if (!sp) return nullptr;
    sp->Init(count, std::move(items));
    // The returned pointer needs a reference of its own, because sp gives up its reference when
    // the function returns.
    return CJMComPtr<IJMArray>(static_cast<IJMArray*>(sp.p()));
}

class ConfRoomInfoTest : public HostFixture {
protected:
    ConfRoomInfoTest() {
        // The simulators hold state outside the fixture, so they are cleared before a test as well
        // as after it. The own account is set after the reset, and the room is made last, when
        // account and texts are in place.
        keelson::sim::Reset();
        keelson::sim::SetSelfUin(kSelf);
        zk::sim::ResetText();
        hearth::sim::ClearStringTables();
        // These texts are joined directly behind a name, so each brings its own leading space. For
        // video with three users the parts "Bob", " +3" and " in video" give "Bob +3 in video",
        // with $USERCOUNT$ replaced by the count.
        const std::pair<LPCWSTR, LPCWSTR> kTexts[] = {
            {L"Conference_AppInfo_Waitfor", L" waits"},
            {L"Conference_AppInfo_OthersInAudioState", L" in audio"},
            {L"Conference_AppInfo_OthersInVideoState", L" in video"},
            {L"Conference_AppInfo_OthersInFolioState", L" on a document"},
            {L"Conference_AppInfo_OthersInScreenShareState", L" on a screen"},
            {L"Conference_AppInfo_Etc", L" +$USERCOUNT$"},
        };
        for (const auto& [id, text] : kTexts) hearth::sim::SetString(L"Folio", id, text);
        m_room = NewRoom(kGroup, kGroupType);
    }
    ~ConfRoomInfoTest() override {
        // The record is released before the core it reports through is shut down.
        m_room = nullptr;
        Core().Shutdown();
        hearth::sim::ClearStringTables();
        keelson::sim::Reset();
        // The own account goes back to 0 so that a later suite does not inherit kSelf.
        keelson::sim::SetSelfUin(0);
        zk::sim::ResetText();
    }

    // A record made through the class table, set to the session.
    CJMComPtr<IConfRoomInfo> NewRoom(DWORD dwUin, DWORD dwType) {
        CJMComPtr<IConfRoomInfo> spRoom;
        EXPECT_EQ(CoreInterface()->CreateObject(CLSID_ConfRoomInfo, com::IidOf<IConfRoomInfo>(), spRoom.ppv()), S_OK);
        if (!spRoom) return nullptr;
        // The session is set right after creation and before any save. The record passes it to its
        // listeners, and without one it gives no brief text.
        com::QueryTo<IConfRoomInfoInit>(spRoom.p())->SetSessionID(dwUin, dwType);
        return spRoom;
    }
    const std::vector<tagConfRoomMember>& StoredMembers() const {
        // The cast to the concrete class holds because the class table makes a CConfRoomInfo for
        // this id. The reference points into the record: the next save changes what it shows, and
        // it must not be used after m_room is released.
        return static_cast<CConfRoomInfo*>(m_room.p())->Members();
    }

    // A listener that journals each update, then runs `onUpdate`.
    void Listen(const std::string& name, bool bound = true, std::function<void()> onUpdate = {}) {
        CJMComPtr<com::CComObjectNoLock<CRoomListener>> sp;
        ASSERT_EQ(com::MakeObject(sp), S_OK);
        // The listener is fully set up before it is registered, since any save after registration
        // may call it.
        sp->Init(name, &m_journal, bound, std::move(onUpdate));
        // The local pointer goes away at the end of this function, so from here on the core's
        // registration keeps the listener alive. The order of Listen calls is also the order in
        // which the journal expects the listeners to be told.
        ASSERT_EQ(Core().RegisterExtension(com::IidOf<IConfRoomInfoExt>(), GUID_NULL, nullptr,
                                           static_cast<IConfRoomInfoExt*>(sp.p())),
                  S_OK);
    }
    void ListenToStatus() {
        CJMComPtr<com::CComObjectNoLock<CStatusListener>> sp;
        ASSERT_EQ(com::MakeObject(sp), S_OK);
        sp->Init(&m_journal);
        ASSERT_EQ(Core().RegisterExtension(com::IidOf<IJMConferenceEventExt>(), GUID_NULL, nullptr,
                                           static_cast<IJMConferenceEventExt*>(sp.p())),
                  S_OK);
    }

    // An empty optional means that the key is missing from the bag, which is different from a key
    // with the value 0. The tests for presets depend on that difference.
    struct AppInfo {
        std::optional<DWORD> appType = {};
        std::optional<DWORD> userNum = {};
        std::optional<DWORD> roomId = {};
        std::optional<DWORD> createTime = {};
        std::optional<DWORD> shareType = {};
        std::optional<std::vector<ULONGLONG>> uins = {};
        std::optional<std::vector<DWORD>> uinTypes = {};
        std::optional<std::vector<DWORD>> pstnStatus = {};
    };
    static CJMComPtr<IJMData> Bag(const AppInfo& info) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (info.appType) spBag->SetDWord("dwAppType", *info.appType);
        if (info.userNum) spBag->SetDWord("dwUserNum", *info.userNum);
        if (info.roomId) spBag->SetDWord("dwRoomID", *info.roomId);
        if (info.createTime) spBag->SetDWord("dwCreateTime", *info.createTime);
        if (info.shareType) spBag->SetDWord("dwShareType", *info.shareType);
        // An empty optional adds no key, while an optional that holds an empty vector adds an
        // array without items.
        auto addArray = [&](LPCSTR key, const auto& values, auto add) {
            if (!values) return;
            CJMComPtr<IJMArray> spArray;
            // The array is created inside the bag and handed out, so items added through spArray
            // afterwards are part of the bag.
            spBag->NewArray(key, &spArray);
            for (auto v : *values) add(spArray.p(), v);
        };
        addArray("arUin64", info.uins, [](IJMArray* a, ULONGLONG v) { a->AddUInt64(v); });
        addArray("arUinType", info.uinTypes, [](IJMArray* a, DWORD v) { a->AddDWord(v); });
        addArray("arPstnStatus", info.pstnStatus, [](IJMArray* a, DWORD v) { a->AddDWord(v); });
        return spBag;
    }
    HRESULT Save(const AppInfo& info) { return m_room->SaveAppInfo(Bag(info)); }

    DWORD AppType() {
        // This getter and those after it start from 99. If the record failed to write its out
        // value, 99 would reach the comparison instead of a plausible 0.
        DWORD v = 99;
        m_room->get_AppType(&v);
        return v;
    }
    DWORD ShareType() {
        DWORD v = 99;
        m_room->get_ShareType(&v);
        return v;
    }
    DWORD UserCount() {
        DWORD v = 99;
        m_room->get_UserCount(&v);
        return v;
    }
    DWORD RoomID() {
        DWORD v = 99;
        m_room->get_RoomID(&v);
        return v;
    }
    DWORD CreateTime() {
        DWORD v = 99;
        m_room->get_CreateTime(&v);
        return v;
    }
    DWORD Attr2() {
        DWORD v = 99;
        m_room->get_Attr2(&v);
        return v;
    }
    // The brief text, or "E_FAIL" and the like.
    std::wstring Brief() {
        CJMBSTR bs;
        const HRESULT hr = m_room->get_BriefText(&bs);
        // The expected refusal becomes a text, so a table can list it beside real brief texts. Any
        // other failure code fails the test on the next line instead of passing as an empty text.
        if (hr == E_FAIL) return L"E_FAIL";
        EXPECT_EQ(hr, S_OK);
        return bs.m_str != nullptr ? std::wstring(bs.m_str) : std::wstring();
    }

    Journal m_journal;
    CJMComPtr<IConfRoomInfo> m_room;
};

TEST_F(ConfRoomInfoTest, ComesFromTheClassTableInItsStartState) {
    EXPECT_TRUE(com::QueryTo<IDispatch>(m_room.p()));
    EXPECT_TRUE(com::QueryTo<IProvideClassInfo>(m_room.p()));
    EXPECT_EQ(AppType(), 0u);
    // A fresh record starts with share type 1, whereas a save without a share type, or a reset,
    // leaves 255. The two states are not the same.
    EXPECT_EQ(ShareType(), 1u);
    EXPECT_EQ(UserCount(), 0u);
    EXPECT_EQ(RoomID(), 0u);
    EXPECT_EQ(Attr2(), 1u);
    DWORD dwRoomType = 99;
    m_room->get_RoomType(&dwRoomType);
    EXPECT_EQ(dwRoomType, 0u);
    EXPECT_EQ(Brief(), L"E_FAIL");
    EXPECT_TRUE(HasLog(kTag, L"]CConfRoomInfo")) << LogText();

    CJMComPtr<IClassFactory> spFactory;
    ASSERT_EQ(::DllGetClassObject(CLSID_ConfRoomInfo, com::IidOf<IClassFactory>(), spFactory.ppv()), S_OK);
    CJMComPtr<IUnknown> spInner;
    // A non-null outer object asks for aggregation, which the factory refuses. The room serves
    // merely as some valid object to pass.
    EXPECT_EQ(spFactory->CreateInstance(m_room, com::IidOf<IUnknown>(), spInner.ppv()), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(spFactory->CreateInstance(nullptr, com::IidOf<IConfRoomInfo>(), nullptr), E_POINTER);

    // The fixture holds the sole reference, so clearing it destroys the record at once and its
    // destructor writes the log line checked next.
    m_room = nullptr;
    EXPECT_TRUE(HasLog(kTag, L"]~CConfRoomInfo")) << LogText();
}

TEST_F(ConfRoomInfoTest, EverySaveIsToldToEachListenerInOrderAndAChangeRaisesTheStatusUpdate) {
    // The names show which member the brief text picks. 40004 gets none, and 30003 comes first in
    // the later saves, so the text moves from Bob to Cy.
    keelson::sim::SetGroupMemShowName(kGroup, 20002, L"Bob");
    keelson::sim::SetGroupMemShowName(kGroup, 30003, L"Cy");
    Listen("A");
    // Registered between A and B, so that a wrong call would appear in the middle of the journal,
    // and so that passing over one listener is shown not to stop the next.
    Listen("unbound", false);
    Listen("B");
    ListenToStatus();

    ASSERT_EQ(Save({.appType = 2, .userNum = 3, .roomId = 77, .createTime = 1000, .uins = {{kSelf, 20002, 30003}}}),
              S_OK);
    // Same application type and user count, other members: told, but no status update.
    ASSERT_EQ(Save({.appType = 2, .userNum = 3, .uins = {{30003, 20002, kSelf}}}), S_OK);
    // One member more.
    ASSERT_EQ(Save({.appType = 2, .userNum = 4, .uins = {{30003, 20002, kSelf, 40004}}}), S_OK);

    // The first save moves type and count from 0 to 2 and 3, so a status line follows both
    // listeners. The second merely reorders the members and gets no status line. The third raises
    // the count from 3 to 4 and gets one. Room 77 stays throughout because the later saves bring
    // no room number.
    EXPECT_EQ(m_journal, (Journal{
                             "A {30001,3} app 2 users 3 room 77 brief 'Bob +3 in video'",
                             "B {30001,3} app 2 users 3 room 77 brief 'Bob +3 in video'",
                             "status 30001 chat 1 key 30001",
                             "A {30001,3} app 2 users 3 room 77 brief 'Cy +3 in video'",
                             "B {30001,3} app 2 users 3 room 77 brief 'Cy +3 in video'",
                             "A {30001,3} app 2 users 4 room 77 brief 'Cy +4 in video'",
                             "B {30001,3} app 2 users 4 room 77 brief 'Cy +4 in video'",
                             "status 30001 chat 1 key 30001",
                         }));
    EXPECT_EQ(CreateTime(), 1000u) << "a save without a creation time keeps the stored one";
    // This account is in the third save alone, so one log line means that each save logs its
    // members once.
    EXPECT_EQ(CountLogs(kTag, L"SaveAppInfo_Internal, u64Uin[40004], cUinType[0], cPstnStatus[0]"), 1u);
}

TEST_F(ConfRoomInfoTest, AListenerThatDropsTheLastReferenceLetsTheSaveFinishFirst) {
    keelson::sim::SetGroupMemShowName(kGroup, 20002, L"Bob");
    // Listener A clears the fixture's pointer in the middle of the save. The record must hold a
    // reference to itself for the rest of SaveAppInfo, or B and the status update would work on a
    // destroyed object.
    Listen("A", true, [this] { m_room = nullptr; });
    Listen("B");
    ListenToStatus();
    ClearLogs();

    // A raw pointer is needed because m_room becomes null during the call. It must not be used
    // once SaveAppInfo has returned, as the record is gone by then.
    IConfRoomInfo* pRoom = m_room;  // the only reference is the fixture's
    ASSERT_EQ(pRoom->SaveAppInfo(Bag({.appType = 1, .userNum = 2, .roomId = 7, .uins = {{20002, 30003}}})), S_OK);
    EXPECT_FALSE(m_room);
    EXPECT_EQ(m_journal, (Journal{
                             "A {30001,3} app 1 users 2 room 7 brief 'Bob +2 in audio'",
                             "B {30001,3} app 1 users 2 room 7 brief 'Bob +2 in audio'",
                             "status 30001 chat 1 key 30001",
                         }));
    // The record went when the save had written its last member.
    std::vector<std::wstring> texts;
    // Other parts of the host log too, so only the record's own lines are collected. Their order
    // then tells when the destructor ran.
    for (const host::LogEntry& entry : Logs())
        if (entry.tag == kTag) texts.push_back(entry.text);
    ASSERT_GE(texts.size(), 2u) << LogText();
    // The last member's line has to come directly before the destructor's line. That order shows
    // the save wrote its member lines after the listeners were told, while the record was still
    // alive.
    EXPECT_NE(texts[texts.size() - 2].find(L"SaveAppInfo_Internal, u64Uin[30003], cUinType[0], cPstnStatus[0]"),
              std::wstring::npos)
        << LogText();
    EXPECT_NE(texts.back().find(L"]~CConfRoomInfo"), std::wstring::npos) << LogText();
}

TEST_F(ConfRoomInfoTest, ResetIsASaveOfNothingThatKeepsRoomAndTime) {
    ListenToStatus();
    ASSERT_EQ(Save({.appType = 3, .userNum = 2, .roomId = 5, .createTime = 6, .shareType = 3, .uins = {{20002, 30003}}}),
              S_OK);
    // Attr2 is 1 in a fresh record, 0 after this save and 1 again after the reset, so it does not
    // merely keep what callers put into it.
    EXPECT_EQ(Attr2(), 0u);
    // The listener joins after the first save and the journal is then cleared, so the expected
    // journal holds what the reset alone caused.
    Listen("A");
    m_journal.clear();

    EXPECT_EQ(m_room->ResetAppInfo(), S_OK);
    EXPECT_EQ(AppType(), 0u);
    EXPECT_EQ(ShareType(), 255u);
    EXPECT_EQ(UserCount(), 0u);
    EXPECT_TRUE(StoredMembers().empty());
    EXPECT_EQ(Attr2(), 1u);
    EXPECT_EQ(RoomID(), 5u);
    EXPECT_EQ(CreateTime(), 6u);
    // The reset is announced like any other save. Its brief text fails because the application
    // type, the count and the member list are all empty by then.
    EXPECT_EQ(m_journal, (Journal{"A {30001,3} app 0 users 0 room 5 brief failed", "status 30001 chat 1 key 30001"}));
}

TEST_F(ConfRoomInfoTest, SaveAppInfoReadsMissingKeysAsTheirPresets) {
    struct Case {
        const char* name;
        AppInfo info;
        DWORD appType, shareType, userCount, roomId;
        std::vector<tagConfRoomMember> members;
    };
    // The bags differ in which keys are missing. A missing type or count reads as 0 and a missing
    // share type as 255, while a room that is missing or 0 leaves the stored number alone. The
    // count is taken as given and not checked against the accounts: five users with no account
    // array gives UserCount 5 and an empty member list.
    const std::vector<Case> kCases = {
        {"no share type reads as none", {.appType = 1, .userNum = 1, .uins = {{20002}}}, 1, 255, 1, 42,
         Members({{20002}})},
        {"no account array: no members, the count as given", {.appType = 2, .userNum = 5}, 2, 255, 5, 42, {}},
        {"room 0 keeps the stored room", {.appType = 3, .userNum = 1, .roomId = 0, .shareType = 3, .uins = {{20002}}},
         3, 3, 1, 42, Members({{20002}})},
        {"a new room replaces it", {.appType = 3, .userNum = 1, .roomId = 43, .shareType = 1, .uins = {{20002}}}, 3, 1,
         1, 43, Members({{20002}})},
        {"an empty bag", {}, 0, 255, 0, 42, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the row with room 43 replaces it and the next row
        // expects 42.
        m_room->put_RoomID(42);
        ASSERT_EQ(Save(c.info), S_OK);
        EXPECT_EQ(AppType(), c.appType);
        EXPECT_EQ(ShareType(), c.shareType);
        EXPECT_EQ(UserCount(), c.userCount);
        EXPECT_EQ(RoomID(), c.roomId);
        EXPECT_EQ(StoredMembers(), c.members);
    }
    EXPECT_EQ(m_room->SaveAppInfo(nullptr), E_INVALIDARG);
}

TEST_F(ConfRoomInfoTest, TypeAndPhoneArraysShorterThanTheAccountsReadAsZeroPastTheirEnd) {
    // The phone array is spelled out as an empty vector on purpose. Plain braces would give an
    // empty optional, so the key would be missing altogether instead of holding an array without
    // items.
    ASSERT_EQ(Save({.appType = 1, .userNum = 3, .uins = {{20002, 30003, 40004}}, .uinTypes = {{1}}, .pstnStatus = std::vector<DWORD>{}}),
              S_OK);
    EXPECT_EQ(StoredMembers(), Members({{20002, 1, 0}, {30003, 0, 0}, {40004, 0, 0}}));

    // Longer arrays are read up to the accounts; each value gives its low byte.
    ASSERT_EQ(Save({.appType = 1, .userNum = 2, .uins = {{20002, 30003}}, .uinTypes = {{0x101, 2, 7}},
                    .pstnStatus = {{3, 0x2FF, 9}}}),
              S_OK);
    // Low bytes: 0x101 gives 1 and 0x2FF gives 0xFF. The third values, 7 and 9, belong to no
    // account and are ignored.
    EXPECT_EQ(StoredMembers(), Members({{20002, 1, 3}, {30003, 2, 0xFF}}));

    // Items of another type read as 0.
    CJMComPtr<IJMData> spBag = Bag({.appType = 1, .userNum = 1, .uins = {{20002}}});
    CJMComPtr<IJMArray> spTypes;
    spBag->NewArray("arUinType", &spTypes);
    // A text "1" is not converted to the number 1. The account is still kept, with type 0.
    spTypes->AddString(L"1");
    ASSERT_EQ(m_room->SaveAppInfo(spBag), S_OK);
    EXPECT_EQ(StoredMembers(), Members({{20002, 0, 0}}));

    // Arrays that answer past the count they tell are read only up to that count.
    spBag = Bag({.appType = 1, .userNum = 3, .uins = {{20002, 30003, 40004}}});
    // The types tell a count of 1 and the phone states a count of 0, though both answer three
    // items. Just the first type may be used, so 5 and 6 must not show up as types, nor 7, 8 and 9
    // as phone states.
    spBag->SetArray("arUinType", MiscountedArray(1, {1, 5, 6}));
    spBag->SetArray("arPstnStatus", MiscountedArray(0, {7, 8, 9}));
    ASSERT_EQ(m_room->SaveAppInfo(spBag), S_OK);
    EXPECT_EQ(StoredMembers(), Members({{20002, 1, 0}, {30003, 0, 0}, {40004, 0, 0}}));
}

TEST_F(ConfRoomInfoTest, TheShortFormKeepsItsNonZeroMembers) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    // This form has its own keys: dwUserCnt in place of dwUserNum, cShareType in place of
    // dwShareType, and numbered fields for two members in place of arrays.
    spBag->SetDWord("dwUserCnt", 2);
    spBag->SetDWord("dwAppType", 3);
    spBag->SetDWord("dwRoomID", 9);
    spBag->SetUInt64("u64Uin1", 0);
    // The type belongs to an account of 0, so the whole slot is dropped. It must not slide over to
    // the second member, whose own type is 1.
    spBag->SetByte("cUinType1", 5);
    spBag->SetUInt64("u64Uin2", 20002);
    spBag->SetByte("cUinType2", 1);
    spBag->SetByte("cPstnStatus2", 2);
    ASSERT_EQ(m_room->SaveAppInfoFrom0x95(spBag), S_OK);
    EXPECT_EQ(StoredMembers(), Members({{20002, 1, 2}}));
    EXPECT_EQ(ShareType(), 255u) << "no share type";
    // The count comes from the bag and not from the stored list, so it stays 2 although one member
    // was kept.
    EXPECT_EQ(UserCount(), 2u);
    EXPECT_EQ(RoomID(), 9u);

    // The bag is reused, so slot 1 now combines the new account with the type 5 set earlier. It
    // has no phone status, which reads as 0, and slot order decides the order of the members.
    spBag->SetUInt64("u64Uin1", 30003);
    spBag->SetByte("cShareType", 3);
    ASSERT_EQ(m_room->SaveAppInfoFrom0x95(spBag), S_OK);
    EXPECT_EQ(StoredMembers(), Members({{30003, 5, 0}, {20002, 1, 2}}));
    EXPECT_EQ(ShareType(), 3u);
    EXPECT_EQ(m_room->SaveAppInfoFrom0x95(nullptr), E_INVALIDARG);
}

TEST_F(ConfRoomInfoTest, UpdateAppInfoDerivesTheRoomFromTheLiveMembers) {
    using calyx::sim::AVGMember;
    struct Case {
        const char* name;
        std::vector<AVGMember> members;
        BOOL bIncSelf;
        DWORD appType, shareType;
        std::vector<tagConfRoomMember> expected;
    };
    // The application type is worked out from the members that count. The own account with flag
    // 0x01 gives type 2 when included, but type 0 and no members when left out, so its flag is
    // ignored along with it. Members are listed by sort value: with 9 for 20002 and 3 for 30003,
    // 30003 comes first. Type 0x101 is stored as 1 and phone status 0x203 as 3.
    const std::vector<Case> kCases = {
        {"only the own account, left out", {{.uin = kSelf, .cFlag = 0x01}}, FALSE, 0, 0, {}},
        {"only the own account, counted", {{.uin = kSelf, .cFlag = 0x01}}, TRUE, 2, 0, Members({{kSelf}})},
        {"video, then a document share at a higher account",
         {{.uin = 20002, .cFlag = 0x01, .dwSort = 1}, {.uin = 30003, .cFlag = 0x32, .dwSort = 2}}, TRUE, 3, 3,
         Members({{20002}, {30003}})},
        {"a screen share before a document share",
         {{.uin = 30003, .cFlag = 0x32, .dwSort = 1}, {.uin = 20002, .cFlag = 0x12, .dwSort = 2}}, TRUE, 3, 1,
         Members({{30003}, {20002}})},
        {"audio does not lower video",
         {{.uin = 20002, .cFlag = 0x01}, {.uin = 30003, .cFlag = 0x02}}, TRUE, 2, 0, Members({{20002}, {30003}})},
        {"video raises audio", {{.uin = 20002, .cFlag = 0x03}, {.uin = 30003, .cFlag = 0x01}}, TRUE, 2, 0,
         Members({{20002}, {30003}})},
        {"left members are dropped",
         {{.uin = 20002, .cFlag = 0x00, .cMicOff = 1}, {.uin = 30003, .cFlag = 0x35}, {.uin = 40004, .cFlag = 0x02}},
         TRUE, 1, 0, Members({{40004}})},
        {"a later record of an account replaces the earlier one",
         {{.uin = 20002, .cFlag = 0x01}, {.uin = 20002, .cFlag = 0x02, .dwUinType = 1}}, TRUE, 1, 0,
         Members({{20002, 1}})},
        {"listed by sort value with the low bytes of type and phone status",
         {{.uin = 20002, .cFlag = 0x02, .dwSort = 9, .dwUinType = 0x101, .dwPstnStatus = 0x203},
          {.uin = 30003, .cFlag = 0x02, .dwSort = 3}, {.uin = kSelf, .cFlag = 0x02, .dwSort = 1}},
         FALSE, 1, 0, Members({{30003}, {20002, 1, 3}})},
        {"joined without audio or video", {{.uin = 20002, .cFlag = 0x04}}, TRUE, 0, 0, Members({{20002}})},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Room number and creation time are set beforehand because this update must leave them
        // alone, unlike type, share type, count and members.
        m_room->put_RoomID(77);
        m_room->put_CreateTime(1000);
        auto script = std::make_shared<calyx::sim::AVGSessionScript>();
        script->members = c.members;
        {
            // The session lives in its own block, so it is released before the count of live
            // records is read below. The script is shared and outlasts it.
            CJMComPtr<IAVGSession> spSession = calyx::sim::NewAVGSession(script);
            ASSERT_EQ(m_room->UpdateAppInfo(spSession, c.bIncSelf), S_OK);
        }
        EXPECT_EQ(AppType(), c.appType);
        EXPECT_EQ(ShareType(), c.shareType);
        // Here the count is the number of members kept, whereas SaveAppInfo takes whatever number
        // its bag names.
        EXPECT_EQ(UserCount(), c.expected.size());
        EXPECT_EQ(StoredMembers(), c.expected);
        EXPECT_EQ(RoomID(), 77u);
        EXPECT_EQ(CreateTime(), 1000u);
        EXPECT_EQ(script->liveRecords.load(), 0) << "every record handed out is released";
    }
}

TEST_F(ConfRoomInfoTest, UpdateAppInfoCountsNoMembersWhenTheRoomOrItsListFails) {
    struct Case {
        const char* name;
        bool failRoom, failList, failCount;
    };
    const Case kCases[] = {
        {"no room", true, false, false},
        {"no member list", false, true, false},
        {"no count", false, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The record is filled before each case. Zeros afterwards then mean that the failed update
        // cleared the old state, and not that the record was empty to begin with.
        ASSERT_EQ(Save({.appType = 2, .userNum = 1, .uins = {{20002}}}), S_OK);
        auto script = std::make_shared<calyx::sim::AVGSessionScript>();
        // The script does hold a member, so an empty result can come from the simulated failure
        // alone.
        script->members = {{.uin = 20002, .cFlag = 0x01}};
        script->failRoom = c.failRoom;
        script->failMemberList = c.failList;
        script->failCount = c.failCount;
        // A session that cannot list its members still counts as a successful update, with nobody
        // in the room. A caller cannot tell this from an empty room by the return value.
        ASSERT_EQ(m_room->UpdateAppInfo(calyx::sim::NewAVGSession(script), TRUE), S_OK);
        EXPECT_EQ(UserCount(), 0u);
        EXPECT_EQ(AppType(), 0u);
        EXPECT_TRUE(StoredMembers().empty());
    }
    ClearLogs();
    EXPECT_EQ(m_room->UpdateAppInfo(nullptr, TRUE), E_FAIL);
    EXPECT_EQ(CountLogs(kTag), 0u) << "a null session is refused without a log record";
}

TEST_F(ConfRoomInfoTest, UpdateAppInfoRaisesTheStatusUpdateOnlyWhenTheCountChanges) {
    ListenToStatus();
    auto script = std::make_shared<calyx::sim::AVGSessionScript>();
    // The session is made before the script has any members. It reads the script when it is asked,
    // so the changes below take effect without a new session.
    CJMComPtr<IAVGSession> spSession = calyx::sim::NewAVGSession(script);
    script->members = {{.uin = 20002, .cFlag = 0x02}, {.uin = 30003, .cFlag = 0x02}};
    ASSERT_EQ(m_room->UpdateAppInfo(spSession, TRUE), S_OK);
    EXPECT_EQ(m_journal.size(), 1u) << "0 to 2 members";
    // This turns one member from audio to video. The application type rises from 1 to 2 while the
    // count stays 2, and the count is what decides about the status update on this path.
    script->members[0].cFlag = 0x01;
    ASSERT_EQ(m_room->UpdateAppInfo(spSession, TRUE), S_OK);
    EXPECT_EQ(AppType(), 2u);
    EXPECT_EQ(m_journal.size(), 1u) << "audio to video with the same members";
    script->members.push_back({.uin = 40004, .cFlag = 0x02});
    ASSERT_EQ(m_room->UpdateAppInfo(spSession, TRUE), S_OK);
    EXPECT_EQ(m_journal, (Journal{"status 30001 chat 1 key 30001", "status 30001 chat 1 key 30001"}));
}

TEST_F(ConfRoomInfoTest, BriefTextNamesAMemberAndSaysWhatTheRoomDoes) {
    keelson::sim::SetGroupMemShowName(kGroup, 20002, L"Bob");
    keelson::sim::SetGroupMemShowName(kGroup, 30003, L"Cy");
    struct Case {
        const char* name;
        AppInfo info;
        LPCWSTR expected;
    };
    // The wait text depends on the stored member list having one entry, while the count text
    // depends on the user count. Two members with a count of 1 therefore give "Bob in audio", with
    // neither text. The name is that of the first member who is not account 0, not the own account
    // and not of type 1. For {20002 as type 1, kSelf, 30003} that is 30003, "Cy". If nobody
    // qualifies, the text starts without a name.
    const std::vector<Case> kCases = {
        {"alone", {.appType = 1, .userNum = 1, .uins = {{kSelf}}}, L" waits"},
        {"one other member", {.appType = 2, .userNum = 1, .uins = {{20002}}}, L"Bob waits"},
        {"audio", {.appType = 1, .userNum = 3, .uins = {{kSelf, 20002, 30003}}}, L"Bob +3 in audio"},
        {"video", {.appType = 2, .userNum = 2, .uins = {{30003, 20002}}}, L"Cy +2 in video"},
        {"document share", {.appType = 3, .userNum = 2, .shareType = 3, .uins = {{20002, 30003}}},
         L"Bob +2 on a document"},
        {"screen share", {.appType = 3, .userNum = 2, .shareType = 1, .uins = {{20002, 30003}}}, L"Bob +2 on a screen"},
        {"whiteboard reads as a screen", {.appType = 3, .userNum = 2, .shareType = 7, .uins = {{20002, 30003}}},
         L"Bob +2 on a screen"},
        {"an unknown application type says only the count", {.appType = 4, .userNum = 2, .uins = {{20002, 30003}}},
         L"Bob +2"},
        {"phone members and the own account are not named",
         {.appType = 1, .userNum = 3, .uins = {{20002, kSelf, 30003}}, .uinTypes = {{1, 0, 0}}}, L"Cy +3 in audio"},
        {"nobody to name", {.appType = 1, .userNum = 2, .uins = {{0, kSelf}}}, L" +2 in audio"},
        {"a member without a group name goes by number", {.appType = 1, .userNum = 2, .uins = {{40004, kSelf}}},
         L"40004 +2 in audio"},
        {"a count of one says no count", {.appType = 1, .userNum = 1, .uins = {{20002, 30003}}}, L"Bob in audio"},
        {"no count", {.appType = 1, .userNum = 0, .uins = {{20002}}}, L"E_FAIL"},
        {"no members", {.appType = 1, .userNum = 2}, L"E_FAIL"},
        {"no application", {.appType = 0, .userNum = 2, .uins = {{20002}}}, L"E_FAIL"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Save(c.info), S_OK);
        EXPECT_EQ(Brief(), c.expected);
    }
    // These are the values of the last table row, which has no application and is refused. The
    // record logs what it decided on even when it gives no text.
    EXPECT_TRUE(HasLog(kTag, L"get_BriefText, dwRoomID[0], dwUin[30001], SessionType[3], UserCount[2], ArraySize[1], "
                             L"AppType[0]"))
        << LogText();
    EXPECT_EQ(m_room->get_BriefText(nullptr), E_INVALIDARG);

    // A record without a session has nothing to tell.
    CJMComPtr<IConfRoomInfo> spNoSession = NewRoom(0, 0);
    // Apart from the session this save has all a brief text needs: an application, a count and a
    // member. The failure below is therefore due to the session alone.
    ASSERT_EQ(spNoSession->SaveAppInfo(Bag({.appType = 1, .userNum = 1, .uins = {{20002}}})), S_OK);
    CJMBSTR bs;
    EXPECT_EQ(spNoSession->get_BriefText(&bs), E_FAIL);
}

TEST_F(ConfRoomInfoTest, BriefTextFitsTheNameIntoWhatTheOtherTextsLeave) {
    // Every character 10 pixels, the ellipsis included.
    zk::sim::SetTextMetric({.narrow = 10, .normal = 10, .wide = 10, .height = 16});
    keelson::sim::SetGroupMemShowName(kGroup, 20002, L"Bartholomew");  // 110 pixels
    // Two members with a count of 1 keep both the wait text and the count text out, so the width
    // depends on the name and the state text alone.
    const AppInfo kTwo = {.appType = 1, .userNum = 1, .uins = {{20002, 30003}}};
    struct Case {
        const char* name;
        LPCWSTR stateText;  // the only other text: a count of 1 adds none
        LPCWSTR expected;
    };
    // The limit is 150 pixels. Ten characters of state text take 100 and leave 50, which fits two
    // letters and the three dots: "Ba...". Fourteen take 140 and leave 10, less than the 30 of the
    // dots, so the name is dropped. Sixteen take 160, more than the limit itself, and then the
    // name is not cut at all.
    const Case kCases[] = {
        {"room to spare", L"0123", L"Bartholomew0123"},                                   // 40 + 110 <= 150
        {"cut to the pixels left", L"0123456789", L"Ba...0123456789"},                     // 50 left
        {"not even the ellipsis fits", L"01234567890123", L"01234567890123"},              // 10 left
        {"wider than the limit: the name stays whole", L"0123456789012345", L"Bartholomew0123456789012345"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Replaces the text set by the fixture. The record looks it up when the brief text is
        // asked for, so the existing room picks up each new one.
        hearth::sim::SetString(L"Folio", L"Conference_AppInfo_OthersInAudioState", c.stateText);
        ASSERT_EQ(Save(kTwo), S_OK);
        EXPECT_EQ(Brief(), c.expected);
    }
}

TEST_F(ConfRoomInfoTest, TellsWhetherOnlyTheOwnAccountIsInAndWhetherTheInformationIsValid) {
    struct Case {
        const char* name;
        AppInfo info;
        BOOL onlySelf, valid;
    };
    // The two answers rest on different data. Being alone is judged by the member list, so a user
    // count of 0 still gives TRUE. Validity needs an application, a count, at least one member and
    // a session type. Accounts are compared in all 64 bits: a number whose low half equals kSelf
    // but whose high half is 1 is another account.
    const std::vector<Case> kCases = {
        {"the own account alone", {.appType = 1, .userNum = 1, .uins = {{kSelf}}}, TRUE, TRUE},
        {"another account alone", {.appType = 1, .userNum = 1, .uins = {{20002}}}, FALSE, TRUE},
        {"the own account beside another", {.appType = 1, .userNum = 2, .uins = {{kSelf, 20002}}}, FALSE, TRUE},
        {"the own account with a high half", {.appType = 1, .userNum = 1, .uins = {{(1ull << 32) | kSelf}}}, FALSE,
         TRUE},
        {"no application", {.appType = 0, .userNum = 1, .uins = {{kSelf}}}, TRUE, FALSE},
        {"no count", {.appType = 1, .userNum = 0, .uins = {{kSelf}}}, TRUE, FALSE},
        {"no members", {.appType = 1, .userNum = 1}, FALSE, FALSE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Save(c.info), S_OK);
        // Neither TRUE nor FALSE, so a method that returns S_OK without writing its answer is
        // noticed.
        BOOL bOnlySelf = 7, bValid = 7;
        EXPECT_EQ(m_room->IsOnlySelfInRoom(&bOnlySelf), S_OK);
        EXPECT_EQ(m_room->IsAppInfoValid(&bValid), S_OK);
        EXPECT_EQ(bOnlySelf, c.onlySelf);
        EXPECT_EQ(bValid, c.valid);
    }
    // These two accept a null pointer and still answer S_OK, unlike get_BriefText, get_SessionID
    // and get_ChatType, which answer E_INVALIDARG.
    EXPECT_EQ(m_room->IsOnlySelfInRoom(nullptr), S_OK);
    EXPECT_EQ(m_room->IsAppInfoValid(nullptr), S_OK);

    CJMComPtr<IConfRoomInfo> spBuddy = NewRoom(20002, 0);
    // The bag is the same as in the valid first row, so the missing session type is the sole
    // reason for the FALSE below.
    ASSERT_EQ(spBuddy->SaveAppInfo(Bag({.appType = 1, .userNum = 1, .uins = {{kSelf}}})), S_OK);
    BOOL bValid = 7;
    spBuddy->IsAppInfoValid(&bValid);
    EXPECT_EQ(bValid, FALSE) << "a session without a type";
}

TEST_F(ConfRoomInfoTest, RoomTypeTakesOnlyTheKnownValues) {
    for (DWORD dwType : {1u, 2u, 3u, 4u, 8u, 10u, 0u, 5u, 9u, 11u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(dwType);
        // A known value is stored first because a refused one does not leave it in place: after an
        // unknown type the record holds 0 and not 2.
        m_room->put_RoomType(2);
        const bool known = dwType == 1 || dwType == 2 || dwType == 3 || dwType == 4 || dwType == 8 || dwType == 10;
        EXPECT_EQ(m_room->put_RoomType(dwType), known ? S_OK : E_INVALIDARG);
        DWORD dwStored = 99;
        m_room->get_RoomType(&dwStored);
        EXPECT_EQ(dwStored, known ? dwType : 0u);
    }
}

TEST_F(ConfRoomInfoTest, SessionSlotsFollowTheSessionKind) {
    struct Case {
        DWORD type;
        DWORD chatType;
    };
    // Each row pairs a session kind with the chat type it stands for: 1 gives 3, 2 gives 0 and 3
    // gives 1. Kinds without a chat type give 0xFFFFFFFF, since 0 is already the chat type of kind
    // 2.
    const Case kCases[] = {{1, 3}, {2, 0}, {3, 1}, {0, 0xFFFFFFFFu}, {4, 0xFFFFFFFFu}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        CJMComPtr<IConfRoomInfo> spRoom = NewRoom(555, c.type);
        tagConfSessionID id;
        DWORD dwUin = 0, dwType = 99, dwChatType = 99;
        EXPECT_EQ(spRoom->get_SessionID(&id), S_OK);
        EXPECT_EQ(spRoom->get_Uin(&dwUin), S_OK);
        EXPECT_EQ(spRoom->get_SessionType(&dwType), S_OK);
        EXPECT_EQ(spRoom->get_ChatType(&dwChatType), S_OK);
        EXPECT_EQ(id, tagConfSessionID(555, c.type));
        EXPECT_EQ(dwUin, 555u);
        EXPECT_EQ(dwType, c.type);
        EXPECT_EQ(dwChatType, c.chatType);
    }
    EXPECT_EQ(m_room->get_SessionID(nullptr), E_INVALIDARG);
    EXPECT_EQ(m_room->get_ChatType(nullptr), E_INVALIDARG);
}

TEST_F(ConfRoomInfoTest, KeepsWhatItsCallersParkOnIt) {
    // Four 32-bit values go in and two 64-bit values come out, the first of each pair as the low
    // half. So 3 and 4 become 0x0000000400000003.
    m_room->put_AttrQuad(0x11111111, 0x22222222, 3, 4);
    ULONGLONG first = 0, second = 0;
    EXPECT_EQ(m_room->get_AttrQuad(&first, &second), S_OK);
    EXPECT_EQ(first, 0x2222222211111111ull);
    EXPECT_EQ(second, 0x0000000400000003ull);

    CJMBSTR bsPath;
    // A path that was never set is not an error: the call succeeds with an empty text.
    EXPECT_EQ(m_room->get_FilePath(&bsPath), S_OK);
    EXPECT_EQ(bsPath.Length(), 0u);
    CJMBSTR bsIn(L"C:\\docs\\a.pptx");
    m_room->put_FilePath(bsIn);
    EXPECT_EQ(m_room->get_FilePath(&bsPath), S_OK);
    EXPECT_EQ(std::wstring(bsPath.m_str), L"C:\\docs\\a.pptx");
    EXPECT_NE(bsPath.m_str, bsIn.m_str) << "a copy";
    EXPECT_EQ(m_room->get_FilePath(nullptr), S_OK);

    // The held object: kept with a reference, handed out with another, replaced once.
    CJMComPtr<IJMBuffer> spKey, spOther;
    ASSERT_TRUE(Util::Data::CreateJMBuffer(&spKey));
    ASSERT_TRUE(Util::Data::CreateJMBuffer(&spOther));
    // Release returns the count that is left, so adding a reference and dropping it again reads
    // the current number without changing it.
    auto refs = [](IUnknown* p) {
        p->AddRef();
        return p->Release();
    };
    m_room->put_AttrObject(spKey);
    m_room->put_AttrObject(spKey);
    // One reference belongs to spKey and one to the record. A record that added a reference for
    // the second put without dropping the first would show 3.
    EXPECT_EQ(refs(spKey), 2u) << "the same object twice is held once";
    CJMComPtr<IUnknown> spOut;
    EXPECT_EQ(m_room->get_AttrObject(&spOut), S_OK);
    EXPECT_TRUE(spOut.IsEqualObject(spKey));
    // The handed-out reference has to go before the counts below are read, or spKey would still
    // show 2 after the record let go of it.
    spOut = nullptr;
    m_room->put_AttrObject(spOther);
    EXPECT_EQ(refs(spKey), 1u);
    EXPECT_EQ(refs(spOther), 2u);
    EXPECT_EQ(m_room->get_AttrObject(nullptr), E_POINTER);
    // Null is a valid value that empties the slot. Reading it afterwards succeeds and hands out
    // null, while a null out pointer is refused with E_POINTER.
    m_room->put_AttrObject(nullptr);
    EXPECT_EQ(m_room->get_AttrObject(&spOut), S_OK);
    EXPECT_FALSE(spOut);

    // These slots share one signature, so pointers to the put and get methods can run through the
    // same loop. A new plain DWORD slot needs just another pair here.
    for (auto [put, get] : {std::pair{&IConfRoomInfo::put_Attr1, &IConfRoomInfo::get_Attr1},
                            std::pair{&IConfRoomInfo::put_Attr2, &IConfRoomInfo::get_Attr2},
                            std::pair{&IConfRoomInfo::put_Attr3, &IConfRoomInfo::get_Attr3},
                            std::pair{&IConfRoomInfo::put_ChooseMonitor, &IConfRoomInfo::get_ChooseMonitor},
                            std::pair{&IConfRoomInfo::put_CreateTime, &IConfRoomInfo::get_CreateTime}}) {
        EXPECT_EQ((m_room.p()->*put)(0xABCD), S_OK);
        DWORD dwValue = 0;
        EXPECT_EQ((m_room.p()->*get)(&dwValue), S_OK);
        EXPECT_EQ(dwValue, 0xABCDu);
    }
    // The room number is tested apart from the loop because its setter also logs the old and the
    // new value. The old value is 0, as no save or put has set a room in this test.
    m_room->put_RoomID(5);
    EXPECT_TRUE(HasLog(kTag, L"put_RoomID, old_RoomID[0], new_RoomID[5], dwUin[30001]")) << LogText();
}

TEST_F(ConfRoomInfoTest, TheGlobalBlockLivesInTheRecordAndResetsWithTheShareParameters) {
    // The block belongs to the record: callers write straight into it, must not free it, and may
    // use the pointer only while the record lives.
    tagConfGlobalInfo* pInfo = nullptr;
    EXPECT_EQ(m_room->GetGlobalInfo(&pInfo), S_OK);
    ASSERT_NE(pInfo, nullptr);
    tagConfGlobalInfo* pAgain = nullptr;
    m_room->GetGlobalInfo(&pAgain);
    EXPECT_EQ(pAgain, pInfo) << "the record's own block, not a copy";
    EXPECT_EQ(m_room->GetGlobalInfo(nullptr), S_OK);

    EXPECT_EQ(pInfo->bEnableMic, TRUE);
    EXPECT_EQ(pInfo->bEnableCam, TRUE);
    EXPECT_EQ(pInfo->nFromType, 0);
    EXPECT_EQ(pInfo->bFilled, FALSE);
    EXPECT_STREQ(pInfo->pszCurDocPath, L"");

    CJMComPtr<IJMArray> spInvitees;
    CJMComPtr<IJMBuffer> spIsp;
    ASSERT_TRUE(Util::Data::CreateJMArray(&spInvitees));
    ASSERT_TRUE(Util::Data::CreateJMBuffer(&spIsp));
    // The fields are moved away from their defaults first, so the checks after the reset can tell
    // a restored field from one that was never changed.
    pInfo->bEnableMic = FALSE;
    pInfo->nPPTIndex = 4;
    pInfo->nUIMode = 2;
    pInfo->nFromType = 3;
    pInfo->bCloseStatus1 = TRUE;
    pInfo->bFilled = TRUE;
    pInfo->pszCurDocPath = L"a.doc";
    pInfo->pInviteUins = spInvitees;
    pInfo->pIsp = spIsp;
    pInfo->nPendingSubVideoType = 3;
    pInfo->strPendingDocPath = L"b.doc";
    CJMBSTR bsPath(L"c.doc");
    m_room->put_FilePath(bsPath);

    // The reset works on the block in place, so pInfo stays usable and shows the new values. It
    // also empties the file path, which is kept in the record and reached through its own getter.
    EXPECT_EQ(m_room->ResetShareParams(), S_OK);
    CJMBSTR bsOut;
    m_room->get_FilePath(&bsOut);
    EXPECT_EQ(bsOut.Length(), 0u);
    EXPECT_EQ(pInfo->bEnableMic, TRUE);
    EXPECT_EQ(pInfo->nPPTIndex, 0);
    EXPECT_EQ(pInfo->nUIMode, 0);
    EXPECT_EQ(pInfo->nFromType, 0);
    EXPECT_EQ(pInfo->bCloseStatus1, FALSE);
    EXPECT_STREQ(pInfo->pszCurDocPath, L"");
    EXPECT_FALSE(pInfo->pInviteUins) << "the invitees are let go";
    EXPECT_EQ(pInfo->nPendingSubVideoType, 0);
    // The reset is partial. The filled mark, pIsp and the pending document path survive, although
    // the pending sub video type next to that path is cleared. A field added to the block needs a
    // decision on which side it belongs.
    EXPECT_EQ(pInfo->bFilled, TRUE) << "kept";
    EXPECT_EQ(pInfo->pIsp.p(), spIsp.p()) << "kept";
    EXPECT_EQ(pInfo->strPendingDocPath.str(), L"b.doc") << "kept";
}

}  // namespace
