// Text fitting by the GUI framework's metric, member names, chat-message writers, the
// message store, the recent-session list and the conference status update.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ConfUtil.h"
#include "HostFixture.h"
#include "IJMConferenceEventExt.h"
#include "base/CoreUtil.h"
#include "base/ListenerAdapter.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/sim.h"
#include "tiller/MsgChain.h"
#include "tiller/MsgPack.h"
#include "tiller/sim.h"
#include "zk/sim.h"

namespace {

std::wstring W(const CJMStringW& s) { return s.GetString(); }

class ConfUtilTextTest : public folio::testkit::HostFixture {
protected:
    ConfUtilTextTest() {
        zk::sim::ResetText();
        keelson::sim::Reset();
        tiller::sim::Reset();
    }
    ~ConfUtilTextTest() override {
        zk::sim::ResetText();
        keelson::sim::Reset();
        tiller::sim::Reset();
    }
};

// --- measuring and fitting ------------------------------------------------------------------

TEST_F(ConfUtilTextTest, WidthIsTheFrameworkMeasureOfTheText) {
    zk::sim::SetTextMetric({/*narrow*/ 3, /*normal*/ 8, /*wide*/ 15, /*height*/ 12});
    EXPECT_EQ(ConfUtil::Misc::GetTextWidth(L""), 0u);
    EXPECT_EQ(ConfUtil::Misc::GetTextWidth(L"abc"), 24u);
    EXPECT_EQ(ConfUtil::Misc::GetTextWidth(L"a b."), 8u + 3u + 8u + 3u);
    EXPECT_EQ(ConfUtil::Misc::GetTextWidth(L"\u4F1A\u8BAEx"), 15u + 15u + 8u);

    const int before = zk::sim::TextObjectsCreated();
    ConfUtil::Misc::GetTextWidth(L"abc");
    CJMStringW out;
    ConfUtil::Misc::GetLimitedWidthText(20, L"abcdefgh", out);
    EXPECT_EQ(zk::sim::TextObjectsCreated() - before, 2) << "one text object per call, for all its texts";
}

TEST_F(ConfUtilTextTest, WithoutATextObjectNothingIsMeasured) {
    for (bool objectMissing : {true, false}) {
        SCOPED_TRACE(objectMissing ? "no text object" : "no size calculation");
        zk::sim::ResetText();
        if (objectMissing)
            zk::sim::SetTextObjectAvailable(false);
        else
            zk::sim::SetTextSizeAvailable(false);
        EXPECT_EQ(ConfUtil::Misc::GetTextWidth(L"abc"), 0u);
        CJMStringW out(L"left over");
        EXPECT_FALSE(ConfUtil::Misc::GetLimitedWidthText(1000, L"abc", out));
        EXPECT_TRUE(out.IsEmpty());
    }
}

// Every letter 10 pixels, "..." 6 (three narrow dots of 2).
TEST_F(ConfUtilTextTest, FitsTextIntoTheWidth) {
    zk::sim::SetTextMetric({/*narrow*/ 2, /*normal*/ 10, /*wide*/ 20, /*height*/ 16});
    const struct {
        ULONG width;
        const wchar_t* text;
        BOOL result;
        const wchar_t* out;
    } cases[] = {
        {0, L"abc", FALSE, L""},      // nothing fits
        {6, L"abc", FALSE, L""},      // the ellipsis just as wide as the room
        {7, L"abc", TRUE, L"..."},    // only the ellipsis fits
        {15, L"abc", TRUE, L"..."},   // not even one letter before it
        {16, L"abc", TRUE, L"a..."},  // one letter and the ellipsis exactly
        {25, L"abc", TRUE, L"a..."},
        {29, L"abc", TRUE, L"ab..."},  // just below the text's width: all but one letter
        {30, L"abc", TRUE, L"abc"},    // exactly fits: unchanged
        {1000, L"abc", TRUE, L"abc"},
        {9, L"a", TRUE, L"..."},  // one letter that does not fit
        {10, L"a", TRUE, L"a"},
        {0, L"", TRUE, L""},  // an empty text always fits
        {5, L"..", TRUE, L".."},
        {45, L"\u4F1A\u8BAE\u4F1A", TRUE, L"\u4F1A..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " " << ::testing::PrintToString(std::wstring(c.text)));
        CJMStringW out(L"preset");
        EXPECT_EQ(ConfUtil::Misc::GetLimitedWidthText(c.width, c.text, out), c.result);
        EXPECT_EQ(W(out), c.out);
    }
}

// For every width: the output fits, and no longer prefix would.
TEST_F(ConfUtilTextTest, FittedTextIsTheLongestPrefixThatFits) {
    zk::sim::SetTextMetric({/*narrow*/ 3, /*normal*/ 7, /*wide*/ 13, /*height*/ 16});
    zk::sim::SetCharWidth(L'W', 12);
    zk::sim::SetCharWidth(L'i', 2);
    const std::wstring text = L"Wi, lli\u4F1AWW iW";
    const ULONG full = static_cast<ULONG>(zk::sim::MeasureWidth(text.c_str()));
    const ULONG ellipsis = static_cast<ULONG>(zk::sim::MeasureWidth(L"..."));
    for (ULONG width = 0; width <= full + 2; ++width) {
        SCOPED_TRACE(width);
        CJMStringW out;
        const int result = ConfUtil::Misc::GetLimitedWidthText(width, text.c_str(), out);
        if (full <= width) {
            EXPECT_TRUE(result);
            EXPECT_EQ(W(out), text);
        } else if (ellipsis >= width) {
            EXPECT_FALSE(result);
            EXPECT_TRUE(out.IsEmpty());
        } else {
            ASSERT_TRUE(result);
            const std::wstring got = W(out);
            ASSERT_GE(got.size(), 3u);
            ASSERT_EQ(got.substr(got.size() - 3), L"...");
            const std::wstring kept = got.substr(0, got.size() - 3);
            ASSERT_LT(kept.size(), text.size());
            EXPECT_EQ(text.compare(0, kept.size(), kept), 0) << "a prefix of the text";
            EXPECT_LE(static_cast<ULONG>(zk::sim::MeasureWidth(got.c_str())), width);
            const std::wstring longer = text.substr(0, kept.size() + 1) + L"...";
            if (kept.size() + 1 < text.size()) {
                EXPECT_GT(static_cast<ULONG>(zk::sim::MeasureWidth(longer.c_str())), width) << "one more would not fit";
            }
        }
    }
}

// --- member names --------------------------------------------------------------------------

TEST_F(ConfUtilTextTest, MemberShowNameFallsBackToThePublicNameThenTheNumber) {
    keelson::sim::SetGroupMemShowName(100, 7, L"card in group");
    keelson::sim::SetDiscussMemShowName(300, 7, L"card in discussion");
    keelson::sim::SetDiscussMemShowName(100, 7, L"discussion card under the group's number");
    keelson::sim::SetPublicName(7, L"nick");
    keelson::sim::SetPublicName(9, L"nine");
    const struct {
        int chatType;
        DWORD chatUin;
        DWORD memberUin;
        const wchar_t* name;
    } cases[] = {
        {1, 100, 7, L"card in group"},
        {3, 300, 7, L"card in discussion"},
        {1, 300, 7, L"nick"},  // no card in that group
        {3, 100, 7, L"discussion card under the group's number"},
        {1, 100, 9, L"nine"},
        {0, 100, 7, L"nick"},  // a buddy never has a group card
        {2, 100, 7, L"nick"},  // nor a temporary buddy
        {-1, 100, 7, L"nick"},
        {1, 100, 4000000000u, L"4000000000"},  // no name at all: the number, unsigned
        {0, 0, 0, L"0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.chatType << "/" << c.chatUin << "/" << c.memberUin);
        CJMStringW name(L"preset");
        ConfUtil::GetMemberShowName(name, c.chatType, c.chatUin, c.memberUin);
        EXPECT_EQ(W(name), c.name);
    }
}

// --- chat messages ----------------------------------------------------------------------------

CJMComPtr<IJMMsgPack> NewPack() {
    CJMComPtr<IJMMsgPack> pack;
    EXPECT_EQ(Util::Msg::CreateMsgPack(&pack), S_OK);
    return pack;
}

TEST_F(ConfUtilTextTest, DefaultFontBag) {
    for (bool yaHei : {false, true}) {
        for (DWORD dwTime : {0u, 1700000000u}) {
            SCOPED_TRACE(::testing::Message() << yaHei << " " << dwTime);
            keelson::sim::SetYaHeiEnabled(yaHei);
            CJMComPtr<IJMMsgPack> pack = NewPack();
            ConfUtil::FillDefaultMsgFont(pack, dwTime);
            CJMComPtr<IJMData> font;
            ASSERT_EQ(pack->GetFontData(&font), S_OK);
            BYTE size = 0, charSet = 0, pitch = 9;
            EXPECT_EQ(font->GetByte("cSize", &size), S_OK);
            EXPECT_EQ(size, 10);
            EXPECT_EQ(font->GetByte("cCharSet", &charSet), S_OK);
            EXPECT_EQ(charSet, 1);
            EXPECT_EQ(font->GetByte("cPitchAndFamily", &pitch), S_OK);
            EXPECT_EQ(pitch, 0);
            CJMStringW face;
            ASSERT_TRUE(Util::Data::GetJMDataStr(font, "strFontName", face));
            // Without a string table the host gives the string id itself.
            EXPECT_EQ(W(face), yaHei ? L"FONT_YAHEI" : L"DEF_FONT");
            DWORD time = 0;
            if (dwTime == 0) {
                EXPECT_EQ(font->HasField("dwTime"), S_FALSE);
            } else {
                EXPECT_EQ(font->GetDWord("dwTime", &time), S_OK);
                EXPECT_EQ(time, dwTime);
            }
        }
    }
    ConfUtil::FillDefaultMsgFont(nullptr, 1);  // no pack, nothing to do
}

TEST_F(ConfUtilTextTest, TextElementWithItsIndentFlag) {
    for (BOOL indent : {0, 1, 2}) {
        SCOPED_TRACE(indent);
        CJMComPtr<IJMMsgPack> pack = NewPack();
        ConfUtil::FillMsgTextFormat(pack, L"hello \u4F1A", indent);
        DWORD count = 0;
        pack->GetElemCount(&count);
        ASSERT_EQ(count, 1u);
        BYTE kind = 0;
        CJMComPtr<IUnknown> unknown;
        ASSERT_EQ(pack->GetElem(0, &kind, &unknown), S_OK);
        EXPECT_EQ(kind, kMsgElemText);
        CJMComPtr<IJMMsgTextElem> elem = com::QueryTo<IJMMsgTextElem>(unknown.p());
        ASSERT_TRUE(elem);
        CJMBSTR text;
        elem->GetText(&text);
        EXPECT_EQ(std::wstring(text.m_str), L"hello \u4F1A");
        CJMComPtr<IJMData> format;
        if (indent == 0) {
            EXPECT_EQ(elem->GetExtData(&format), S_FALSE);
        } else {
            ASSERT_EQ(elem->GetExtData(&format), S_OK);
            BOOL value = 0;
            EXPECT_EQ(format->GetBool("bTextNeedIndent", &value), S_OK);
            EXPECT_EQ(value, indent);
        }
    }
}

TEST_F(ConfUtilTextTest, ClearMsgClearsTheStoredChainOfTheKey) {
    tiller::sim::StoreMsg(L"group", L"ConfInvite", L"4000000000");
    tiller::sim::StoreMsg(L"group", L"ConfInvite", L"12");
    Msg::ClearMsg(4000000000u, L"group", L"ConfInvite");  // no store yet: nothing cleared
    EXPECT_TRUE(tiller::sim::ClearedChains().empty());
    EXPECT_TRUE(HasLog(L"Calyx|ConfUtil", L"Msg::ClearMsg | dwKey=4000000000, bsMainType=group, bsSubType=ConfInvite"))
        << LogText();

    CJMComPtr<IUnknown> store = tiller::sim::NewMsgChainService();
    Core().RegisterService(com::IidOf<IJMMsgChainService>(), store);
    Msg::ClearMsg(4000000000u, L"group", L"ConfInvite");
    EXPECT_EQ(tiller::sim::ClearedChains(),
              (std::vector<tiller::sim::ChainKey>{{L"group", L"ConfInvite", L"4000000000"}}));
    EXPECT_EQ(tiller::sim::StoredMsgCount(L"group", L"ConfInvite", L"4000000000"), 0u);
    EXPECT_EQ(tiller::sim::StoredMsgCount(L"group", L"ConfInvite", L"12"), 1u) << "other keys stay";
}

TEST_F(ConfUtilTextTest, RecentSessionListEntryByKind) {
    const struct {
        tagConfSessionID id;
        BOOL result;
        const wchar_t* kind;
    } cases[] = {
        {{55, 2}, TRUE, L"contact"}, {{66, 1}, TRUE, L"discuss"}, {{4000000000u, 3}, TRUE, L"group"},
        {{77, 0}, FALSE, nullptr},   {{88, 4}, FALSE, nullptr},
    };
    std::vector<keelson::sim::SessionListEntry> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.dwType);
        EXPECT_EQ(ConfUtil::Misc::AddToRecentSessionList(c.id), c.result);
        if (c.kind != nullptr) expected.push_back({c.kind, L"msg", std::to_wstring(c.id.dwUin)});
    }
    EXPECT_EQ(keelson::sim::SessionList(), expected);
}

// --- the conference status update through the host's extension point -----------------------

struct StatusUpdate {
    std::wstring listener;
    DWORD dwUin;
    int nChatType;
    std::wstring mainType, subType, key;
    friend bool operator==(const StatusUpdate&, const StatusUpdate&) = default;
};

class CStatusListener : public com::CComObjectRootEx, public IJMConferenceEventExt {
public:
    FOLIO_COM_MAP(CStatusListener, IJMConferenceEventExt)
    void Init(std::wstring name, std::vector<StatusUpdate>* log) {
        m_name = std::move(name);
        m_log = log;
    }
    HRESULT STDMETHODCALLTYPE OnConfDiscMsg(DWORD, DWORD, DWORD, IJMData*, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnNotifyConfSysMsg(IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnConfEvt(DWORD, DWORD, DWORD, IJMData*, BOOL*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnConfStatusUpdate(DWORD dwUin, int nChatType, IJMData* pData) override {
        StatusUpdate u{m_name, dwUin, nChatType, {}, {}, {}};
        CJMStringW s;
        if (Util::Data::GetJMDataStr(pData, "bsMainType", s)) u.mainType = s.GetString();
        if (Util::Data::GetJMDataStr(pData, "bsSubType", s)) u.subType = s.GetString();
        if (Util::Data::GetJMDataStr(pData, "bsKey", s)) u.key = s.GetString();
        m_log->push_back(u);
        return E_FAIL;  // results are not read
    }

private:
    std::wstring m_name;
    std::vector<StatusUpdate>* m_log = nullptr;
};

FOLIO_ADAPTER_KIND(CTestConferenceEventExt, IJMConferenceEventExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnConfDiscMsg, (DWORD a, DWORD b, DWORD c, IJMData* d, IJMData* e), (a, b, c, d, e))
    FOLIO_ADAPTER_CALLBACK(OnNotifyConfSysMsg, (IJMData * pMsg), (pMsg))
    FOLIO_ADAPTER_CALLBACK(OnConfEvt, (DWORD a, DWORD b, DWORD c, IJMData* d, BOOL* e), (a, b, c, d, e))
    FOLIO_ADAPTER_CALLBACK(OnConfStatusUpdate, (DWORD a, int b, IJMData* c), (a, b, c))
};
FOLIO_ADAPTER_PTR(CTestConferenceEventExt);

// Listens to conference events only, not to status updates.
class CEventsOnly {
public:
    CEventsOnly() { m_spExt->BindOnConfEvt(&CEventsOnly::OnConfEvt); }
    ~CEventsOnly() { m_spExt.Teardown([](auto*) {}); }
    HRESULT OnConfEvt(DWORD, DWORD, DWORD, IJMData*, BOOL*) { return S_OK; }
    CTestConferenceEventExtPtr<CEventsOnly> m_spExt{this};
};

TEST_F(ConfUtilTextTest, StatusUpdateReachesEveryListenerInOrder) {
    std::vector<StatusUpdate> log;
    CJMComPtr<com::CComObjectNoLock<CStatusListener>> first, second;
    com::MakeObject(first);
    com::MakeObject(second);
    first->Init(L"first", &log);
    second->Init(L"second", &log);
    CEventsOnly eventsOnly;
    const IID& point = com::IidOf<IJMConferenceEventExt>();
    ASSERT_TRUE(CoreRegisterExtension(point, nullptr, first->GetUnknown()));
    ASSERT_TRUE(CoreRegisterExtension(point, nullptr, eventsOnly.m_spExt->GetUnknown()));
    ASSERT_TRUE(CoreRegisterExtension(point, nullptr, second->GetUnknown()));
    ASSERT_EQ(RegistrationCount(point), 3u);

    ConfUtil::NotifyConfStatusUpdate({4000000000u, 3});
    ConfUtil::NotifyConfStatusUpdate({21, 2});
    ConfUtil::NotifyConfStatusUpdate({31, 1});
    ConfUtil::NotifyConfStatusUpdate({41, 0});  // no kind: nothing raised
    ConfUtil::NotifyConfStatusUpdate({51, 7});
    const std::vector<StatusUpdate> expected = {
        {L"first", 4000000000u, 1, L"group", L"groupmsg", L"4000000000"},
        {L"second", 4000000000u, 1, L"group", L"groupmsg", L"4000000000"},
        {L"first", 21, 0, L"buddy", L"ccmsg", L"21"},
        {L"second", 21, 0, L"buddy", L"ccmsg", L"21"},
        {L"first", 31, 3, L"discuss", L"discussmsg", L"31"},
        {L"second", 31, 3, L"discuss", L"discussmsg", L"31"},
    };
    EXPECT_EQ(log, expected);

    EXPECT_TRUE(CoreUnregisterExtension(point, first->GetUnknown()));
    EXPECT_TRUE(CoreUnregisterExtension(point, eventsOnly.m_spExt->GetUnknown()));
    log.clear();
    ConfUtil::NotifyConfStatusUpdate({21, 2});
    EXPECT_EQ(log, (std::vector<StatusUpdate>{{L"second", 21, 0, L"buddy", L"ccmsg", L"21"}}));
    EXPECT_TRUE(CoreUnregisterExtension(point, second->GetUnknown()));
}

}  // namespace
