/*
 * Drives the chat frame extension holder against a small owner class and checks what it adds on
 * the way to that owner. An event enters with a data bag, the chat type in the bag is rewritten as
 * a signed integer under two keys, the account is compared with that type, and the owner's handler
 * then runs. A mismatch shows up as one log entry and one report, and does not stop the
 * forwarding. The fixture shares one twin service, one report recorder and one owner across the
 * passes of a table, so the loops clear the recorded state between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "ReportRecorder.h"
#include "base/adapters/YKChatFrameExt.h"
#include "hearth/DataUtil.h"
#include "keelson/TwinAccountService.h"
#include "keelson/sim.h"

namespace {

// Answers with the state a test has put in. An empty state makes the call fail without writing the
// output, which is how the "state not given" case arises.
class CTestTwinService : public com::CComObjectRootEx, public ITwinAccountService {
public:
    FOLIO_COM_MAP(CTestTwinService, ITwinAccountService)
    HRESULT STDMETHODCALLTYPE GetAccountState(DWORD dwUin, DWORD* pdwState) override {
        // Recorded before the failure check, so a question that gets E_FAIL is still counted.
        asked.push_back(dwUin);
        if (!state) return E_FAIL;  // leaves the caller's preset
        *pdwState = *state;
        return S_OK;
    }
    std::optional<DWORD> state;
    std::vector<DWORD> asked;
};

using CTestReportListener = folio::test::CReportRecorder;

// One record serves both handlers. The close question stores -1 as nEvent, and plain events store
// FALSE as bAsk.
struct Forwarded {
    DWORD dwUin;
    INT nEvent;
    // A raw pointer that holds no reference, so it is good for comparing only while the test keeps
    // its bag alive.
    IJMData* pData;
    BOOL bAsk;
};

// Both handlers are bound in the constructor. The holder is declared after the call list, so it is
// destroyed first and the list outlives it.
class CChatFrameOwner {
public:
    CChatFrameOwner() {
        m_spChatFrame->BindOnEvent(&CChatFrameOwner::OnChatFrameEvent);
        m_spChatFrame->BindOnComfirmCanCloseCF(&CChatFrameOwner::OnComfirmCanCloseCF);
    }
    HRESULT OnChatFrameEvent(DWORD dwUin, INT nEvent, IJMData* pData) {
        calls.push_back({dwUin, nEvent, pData, FALSE});
        // Differs from the usual S_OK, so a test can tell that this very answer came back through
        // the extension.
        return S_FALSE;
    }
    HRESULT OnComfirmCanCloseCF(DWORD dwUin, IJMData* pData, BOOL bAsk, BOOL* pbCanClose) {
        calls.push_back({dwUin, -1, pData, bAsk});
        *pbCanClose = TRUE;
        return S_OK;
    }
    std::vector<Forwarded> calls;
    CYKChatFrameExtPtr<CChatFrameOwner> m_spChatFrame{this};
};

constexpr DWORD kUin = 40000001;
// The account number is written into the text, so it has to change together with kUin.
constexpr wchar_t kOnEventPrefix[] = L"CYKChatFrameExtPtr::OnEvent孪生账号冲突检查发现: uin:40000001与类型:";
constexpr wchar_t kClosePrefix[] = L"CYKChatFrameExtPtr::OnComfirmCanCloseCF孪生账号冲突检查发现: uin:40000001与类型:";

class ChatFrameExtTest : public folio::testkit::HostFixture {
protected:
    // The simulator is reset before anything else, and the recorder is registered before the owner
    // and its chat frame holder exist.
    ChatFrameExtTest() {
        keelson::sim::Reset();
        com::MakeObject(twin);
        com::MakeObject(reporter);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, reporter->GetUnknown());
        owner = std::make_unique<CChatFrameOwner>();
    }
    // Teardown runs opposite to setup: the owner goes first, while the core and its registrations
    // are still there.
    ~ChatFrameExtTest() override {
        owner.reset();
        Core().Shutdown();
        keelson::sim::Reset();
    }
    // Can be called again within one test, since it changes the state of the same twin object.
    // Passing nullopt installs a service that fails, which is a different case from having no
    // service.
    void InstallTwin(std::optional<DWORD> state) {
        twin->state = state;
        Core().RegisterService(com::IidOf<ITwinAccountService>(), twin->GetUnknown());
    }
    // An empty function is allowed and gives an empty bag; the table rows that pass nullptr rely
    // on this.
    static CJMComPtr<IJMData> Bag(const std::function<void(IJMData*)>& fill) {
        CJMComPtr<IJMData> bag = Util::Data::NewData();
        if (fill) fill(bag);
        return bag;
    }
    // Copies and clears in one step, so the entries of one table pass can't be counted again in
    // the next.
    std::vector<host::LogEntry> TakeLogs() {
        std::vector<host::LogEntry> seen = Logs();
        ClearLogs();
        return seen;
    }

    CJMComPtr<com::CComObjectNoLock<CTestTwinService>> twin;
    CJMComPtr<com::CComObjectNoLock<CTestReportListener>> reporter;
    std::unique_ptr<CChatFrameOwner> owner;
};

// The result code is ignored: when the read writes nothing, the preset -100 comes back.
INT ReadInt(IJMData* bag, LPCSTR key) {
    INT value = -100;
    bag->GetInt(key, &value);
    return value;
}

struct NormaliseCase {
    const char* name;
    std::function<void(IJMData*)> fill;
    INT expected;  // -100: nothing written
};

// Account 0 is used throughout, which keeps the account check out of the way, so that only the
// rewriting of the bag is seen.
TEST_F(ChatFrameExtTest, NormalisesTheChatTypeUnderBothKeys) {
    InstallTwin(0);
    const NormaliseCase cases[] = {
        {"no type", nullptr, -100},
        {"frame type unsigned", [](IJMData* b) { b->SetDWord("nChatFrameType", 3); }, 3},
        {"frame type signed", [](IJMData* b) { b->SetInt("nChatFrameType", 1); }, 1},
        {"chat type unsigned", [](IJMData* b) { b->SetDWord("nChatType", 2); }, 2},
        {"chat type signed", [](IJMData* b) { b->SetInt("nChatType", 0); }, 0},
        {"frame type before chat type",
         [](IJMData* b) {
             // The chat type is written first and the frame type still wins, giving 1 under both
             // keys: the choice follows the key, not the order of writing.
             b->SetDWord("nChatType", 3);
             b->SetInt("nChatFrameType", 1);
         },
         1},
        {"a text is no type",
         [](IJMData* b) {
             // A string under the preferred key is passed over, the search goes on to nChatType,
             // and the 3 found there replaces the string.
             b->SetString("nChatFrameType", L"1");
             b->SetInt("nChatType", 3);
         },
         3},
        {"all bits set reads -1", [](IJMData* b) { b->SetDWord("nChatFrameType", 0xFFFFFFFFu); }, -1},
        {"a 64-bit value is no type", [](IJMData* b) { b->SetUInt64("nChatType", 1); }, -100},
    };
    for (const NormaliseCase& c : cases) {
        SCOPED_TRACE(c.name);
        owner->calls.clear();
        CJMComPtr<IJMData> bag = Bag(c.fill);
        EXPECT_EQ(owner->m_spChatFrame->OnEvent(0, 15, bag), S_FALSE) << "the owner's answer";
        ASSERT_EQ(owner->calls.size(), 1u);
        EXPECT_EQ(owner->calls[0].pData, bag.p()) << "the same bag, rewritten";
        EXPECT_EQ(owner->calls[0].nEvent, 15);
        // Without a usable type neither key may hold a signed integer afterwards. A 64-bit field
        // may remain, so its type is tested rather than its presence.
        if (c.expected == -100) {
            EXPECT_NE(bag->IsFieldType("nChatFrameType", JMDT_Int), S_OK);
            EXPECT_NE(bag->IsFieldType("nChatType", JMDT_Int), S_OK);
        } else {
            EXPECT_EQ(ReadInt(bag, "nChatFrameType"), c.expected);
            EXPECT_EQ(ReadInt(bag, "nChatType"), c.expected);
        }
    }
    EXPECT_EQ(owner->m_spChatFrame->OnEvent(0, 16, nullptr), S_FALSE) << "no bag: forwarded as is";
    EXPECT_TRUE(TakeLogs().empty()) << "account 0 is never checked";
    // The service is installed, so an empty list shows that it was not consulted.
    EXPECT_TRUE(twin->asked.empty());
}

// The order matters: the values index the states array in the account test. State5 has the value 4
// and picks 5u there.
enum class Twin { None, State0, State1, State2, State5, Fails };
struct AccountCase {
    const char* name;
    INT type;  // -100: no type in the bag
    bool group;
    bool discuss;
    Twin twin;
    bool mismatch;
};

// A missing group with state 1 or 2 is a mismatch at once. With another state or none, it is a
// mismatch only if a discussion has that number: type 1, no group, state 0 and a discussion gives
// one log entry, and without the discussion none. Type 3 mirrors this with the two roles
// exchanged.
TEST_F(ChatFrameExtTest, ChecksTheAccountAgainstItsChatType) {
    const AccountCase cases[] = {
        {"buddy", 0, true, true, Twin::State1, false},
        {"temporary chat", 2, false, false, Twin::State2, false},
        {"buddy without the service", 0, false, false, Twin::None, true},
        {"group that exists", 1, true, true, Twin::State1, false},
        {"group missing, state 1", 1, false, false, Twin::State1, true},
        {"group missing, state 2", 1, false, false, Twin::State2, true},
        {"group missing, state 0, no discussion", 1, false, false, Twin::State0, false},
        {"group missing, state 0, discussion exists", 1, false, true, Twin::State0, true},
        {"group missing, other state, no discussion", 1, false, false, Twin::State5, false},
        {"group missing, state not given, no discussion", 1, false, false, Twin::Fails, false},
        {"discussion that exists", 3, true, true, Twin::State2, false},
        {"discussion missing, state 1", 3, false, false, Twin::State1, true},
        {"discussion missing, state 2", 3, false, false, Twin::State2, true},
        {"discussion missing, state 0, no group", 3, false, false, Twin::State0, false},
        {"discussion missing, state 0, group exists", 3, true, false, Twin::State0, true},
        {"discussion missing, other state, group exists", 3, true, false, Twin::State5, true},
        {"no type", -100, true, true, Twin::State0, true},
        {"unknown type", -1, true, true, Twin::State0, true},
        {"other type", 4, true, true, Twin::State0, true},
    };
    for (const AccountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Group and discussion flags stay set in the simulator, so one case would otherwise leak
        // into the next.
        keelson::sim::Reset();
        keelson::sim::SetGroupExist(kUin, c.group);
        keelson::sim::SetDiscussExist(kUin, c.discuss);
        if (c.twin == Twin::None) {
            // An earlier pass may have registered the service, and the registration lasts until it
            // is removed.
            Core().UnregisterService(com::IidOf<ITwinAccountService>());
        } else {
            // The slot for None is a filler, because that value takes the other branch. The last
            // slot makes the service fail.
            const std::optional<DWORD> states[] = {std::nullopt, 0u, 1u, 2u, 5u, std::nullopt};
            InstallTwin(states[static_cast<int>(c.twin)]);
        }
        twin->asked.clear();
        reporter->reports.clear();
        owner->calls.clear();

        CJMComPtr<IJMData> bag = Bag([&](IJMData* b) {
            if (c.type != -100) b->SetInt("nChatFrameType", c.type);
        });
        EXPECT_EQ(owner->m_spChatFrame->OnEvent(kUin, 19, bag), S_FALSE);
        ASSERT_EQ(owner->calls.size(), 1u) << "forwarded in every case";
        EXPECT_EQ(owner->calls[0].dwUin, kUin);

        const std::vector<host::LogEntry> seen = TakeLogs();
        if (!c.mismatch) {
            EXPECT_TRUE(seen.empty());
            EXPECT_TRUE(reporter->reports.empty());
            continue;
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_FALSE(seen[0].av) << "the plain channel";
        EXPECT_EQ(seen[0].level, 2);
        EXPECT_EQ(seen[0].tag, L"ChatFrameType");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(seen[0].text.rfind(kOnEventPrefix, 0), 0u) << std::string(seen[0].text.begin(), seen[0].text.end());
        EXPECT_EQ(reporter->reports, std::vector<std::wstring>{L"0x8003D80"});
        // Checks whom the service was asked about, not that it was asked; without a service the
        // list is empty.
        for (DWORD asked : twin->asked) EXPECT_EQ(asked, kUin);
    }
}

TEST_F(ChatFrameExtTest, MismatchRecordNamesTheTypeAndTheStack) {
    Core().UnregisterService(com::IidOf<ITwinAccountService>());  // every type mismatches
    const struct {
        INT type;
        const wchar_t* name;
    } names[] = {{-1, L"CF_UnknownChatType"}, {0, L"CF_BuddyChatType"}, {1, L"CF_GroupChatType"},
                 {2, L"CF_TempChatType"},     {3, L"CF_DiscussChatType"}, {7, L""}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.type);
        // The cast turns -1 into 0xFFFFFFFF, which the rewriting reads back as -1, so the name is
        // CF_UnknownChatType. Type 7 has no name and leaves an empty gap in the text.
        CJMComPtr<IJMData> bag = Bag([&](IJMData* b) { b->SetDWord("nChatType", static_cast<DWORD>(n.type)); });
        owner->m_spChatFrame->OnEvent(kUin, 15, bag);
        const std::vector<host::LogEntry> seen = TakeLogs();
        ASSERT_EQ(seen.size(), 1u);
        const std::wstring head = std::wstring(kOnEventPrefix) + n.name + L"不匹配. 堆栈信息:";
        ASSERT_EQ(seen[0].text.rfind(head, 0), 0u);
        EXPECT_GT(seen[0].text.size(), head.size()) << "the call stack follows";
    }
}

// The group flag was not set after the reset, so type 1 with twin state 1 is a mismatch. The close
// path has its own log prefix and its own report id, ending in 81 instead of 80.
TEST_F(ChatFrameExtTest, CloseQuestionIsCheckedAndReportedOnItsOwn) {
    InstallTwin(1);  // a missing group whose number a twin account holds
    CJMComPtr<IJMData> bag = Bag([](IJMData* b) { b->SetInt("nChatType", 1); });
    // Starts as FALSE, so the TRUE seen later can only have come through the call.
    BOOL bCanClose = FALSE;
    EXPECT_EQ(owner->m_spChatFrame->OnComfirmCanCloseCF(kUin, bag, TRUE, &bCanClose), S_OK);
    ASSERT_EQ(owner->calls.size(), 1u);
    EXPECT_EQ(owner->calls[0].bAsk, TRUE);
    EXPECT_EQ(bCanClose, TRUE) << "the owner's answer reaches the host";
    EXPECT_EQ(ReadInt(bag, "nChatFrameType"), 1);

    const std::vector<host::LogEntry> seen = TakeLogs();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text.rfind(std::wstring(kClosePrefix) + L"CF_GroupChatType不匹配. 堆栈信息:", 0), 0u);
    EXPECT_EQ(reporter->reports, std::vector<std::wstring>{L"0x8003D81"});
}

TEST_F(ChatFrameExtTest, GoneOwnerStillGetsNothing) {
    InstallTwin(0);
    // This second reference keeps the extension object alive after the holder has let go of it, as
    // a host might that still raises events.
    CJMComPtr<IYKChatFrameExt> raiser(owner->m_spChatFrame);
    owner->m_spChatFrame.Teardown();
    BOOL bCanClose = FALSE;
    // The object answers by itself once the link to the owner is cut; the call list and the close
    // flag stay as they were.
    EXPECT_EQ(raiser->OnEvent(0, 15, nullptr), E_UNEXPECTED);
    EXPECT_EQ(raiser->OnComfirmCanCloseCF(0, nullptr, TRUE, &bCanClose), E_UNEXPECTED);
    EXPECT_TRUE(owner->calls.empty());
    EXPECT_EQ(bCanClose, FALSE);
}

}  // namespace
