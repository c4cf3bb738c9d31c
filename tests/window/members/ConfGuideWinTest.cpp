// The guide window: its containers and the join request it hands to its owner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "IConfGuideWin.h"
#include "base/ZKEventListenerHelper.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "window/WindowFixture.h"

namespace {

using folio::test::WindowFixture;

// Records the join requests of a window with the code each carried.
class JoinRecorder {
public:
    void Watch(IUnknown* pWin) {
        m_helper.AddEventListener(com::QueryTo<IZKElement>(pWin), kGuideWinEvt_Join, &JoinRecorder::OnJoin);
    }
    HRESULT OnJoin(DWORD, IZKElement*, IJMData* pParam) {
        CJMStringW strCode(L"<no bag>");
        if (pParam != nullptr && !Util::Data::GetJMDataStr(pParam, kGuideWinKey_VerifyCode, strCode)) strCode = L"<no code>";
        m_codes.push_back(strCode.GetString());
        return S_OK;
    }
    std::vector<std::wstring> m_codes;

private:
    CZKEventListenerHelper<JoinRecorder> m_helper{this};
};

class ConfGuideWinTest : public WindowFixture {
protected:
    ConfGuideWinTest() { Core().SetPluginName(L"Folio"); }
    CJMComPtr<IConfGuideWin> MakeWin() {
        CJMComPtr<IConfGuideWin> spWin;
        EXPECT_TRUE(Util::Core::CreateObject(CLSID_ConfGuideWin, com::IidOf<IConfGuideWin>(), spWin.ppv()));
        return spWin;
    }
};

TEST_F(ConfGuideWinTest, TheJoinClickHandsOnTheCodeAsTypedAndNothingForAnEmptyOne) {
    CJMComPtr<IConfGuideWin> spWin = MakeWin();
    ASSERT_TRUE(spWin);
    ASSERT_EQ(spWin->Create(nullptr, nullptr), S_OK);
    spWin->Show(TRUE);
    JoinRecorder joins;
    joins.Watch(spWin);
    CJMComPtr<IZKElement> spCode = Find(spWin, L"verifyCode");
    CJMComPtr<IZKElement> spJoin = Find(spWin, L"joinconf");
    ASSERT_TRUE(spCode && spJoin);

    struct Case {
        const wchar_t* typed;
        bool withBag;
        std::vector<std::wstring> raised;
    };
    const Case cases[] = {
        {L"x1y2", false, {L"x1y2"}},              // the stand-in's click carries no bag
        {L" aB 12 ", true, {L" aB 12 "}},         // no trimming, no case change
        {L"", true, {}},                          // an empty code raises nothing
        {L"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed \"" << hearth::WideToUtf8(c.typed) << "\" bag " << c.withBag);
        joins.m_codes.clear();
        spCode->SetText(c.typed);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (c.withBag)
            zk::sim::FireEvent(spJoin, ZKEvent_Click, spBag);
        else
            zk::sim::Click(spJoin);
        EXPECT_EQ(joins.m_codes, c.raised);
        if (c.withBag) {
            // The code goes into the click's own bag, also when it is empty.
            CJMStringW strWritten(L"<none>");
            EXPECT_TRUE(Util::Data::GetJMDataStr(spBag, kGuideWinKey_VerifyCode, strWritten));
            EXPECT_EQ(std::wstring(strWritten.GetString()), c.typed);
        }
    }
    spWin->Destroy();
}

TEST_F(ConfGuideWinTest, TheContainersAndAMissingOne) {
    CJMComPtr<IConfGuideWin> spWin = MakeWin();
    ASSERT_TRUE(spWin);
    CJMComPtr<IZKElement> spList;
    EXPECT_EQ(spWin->GetListContainer(&spList), E_FAIL) << "before Create";
    ASSERT_EQ(spWin->Create(nullptr, nullptr), S_OK);
    ASSERT_EQ(spWin->GetListContainer(&spList), S_OK);
    EXPECT_EQ(zk::sim::StateOf(spList).name, L"ListContainer");
    CJMComPtr<IZKElement> spSearch, spResult;
    EXPECT_EQ(spWin->GetSearchContainers(&spSearch, &spResult), S_OK);
    EXPECT_EQ(zk::sim::StateOf(spSearch).name, L"SearchContainer");
    EXPECT_EQ(zk::sim::StateOf(spResult).name, L"SearchResultContainer");
    spWin->Destroy();

    // A layout without the result container and without the code input.
    const std::string dir = ::testing::TempDir() + "guidewin";
    std::filesystem::create_directories(dir + "/Conference");
    std::ofstream(dir + "/Conference/CFGuideWin.xml")
        << "<layout><window name=\"GuideWin\"><frame name=\"SearchContainer\"/><button name=\"joinconf\"/>"
           "</window></layout>";
    zk::sim::SetXtmlAlias(L"Folioxtml:", dir);
    CJMComPtr<IConfGuideWin> spBare = MakeWin();
    ASSERT_EQ(spBare->Create(nullptr, nullptr), S_OK);
    spSearch = nullptr;
    spResult = nullptr;
    EXPECT_EQ(spBare->GetSearchContainers(&spSearch, &spResult), S_OK);
    EXPECT_TRUE(spSearch);
    EXPECT_FALSE(spResult);
    CJMComPtr<IZKElement> spNoList;
    EXPECT_EQ(spBare->GetListContainer(&spNoList), E_FAIL);
    EXPECT_FALSE(spNoList);
    JoinRecorder joins;
    joins.Watch(spBare);
    EXPECT_TRUE(zk::sim::Click(Find(spBare, L"joinconf")));
    EXPECT_TRUE(joins.m_codes.empty()) << "without the input a click does nothing";
    spBare->Destroy();

    zk::sim::SetXtmlAlias(L"Folioxtml:", dir + "/none");
    CJMComPtr<IConfGuideWin> spFailed = MakeWin();
    EXPECT_EQ(spFailed->Create(nullptr, nullptr), E_FAIL);
}

}  // namespace
