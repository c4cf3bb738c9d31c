// The pickers, the text list and the layout menu of the whiteboard's view: values set from
// code raise nothing, the user's choices raise their events with the value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "com/ComObject.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "zk/PickersSim.h"
#include "zk/ZKPickers.h"
#include "zk/ZKXtml.h"
#include "zk/sim.h"

namespace {

std::string SourceDir() {
    const char* dir = std::getenv("FOLIO_SOURCE_DIR");
    return dir != nullptr ? dir : FOLIO_TEST_SOURCE_DIR;
}

const std::wstring kAlias = L"Testxtml:";

// Each event as "name:event key=value" for the keys the pickers and menus send.
class CEventLog : public com::CComObjectRootEx, public IZKEventListener {
public:
    FOLIO_COM_MAP(CEventLog, IZKEventListener)
    std::vector<std::wstring> events;
    HRESULT STDMETHODCALLTYPE OnZKEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam) override {
        std::wstring line = zk::sim::StateOf(pElement).name + L":" + std::to_wstring(dwEventId);
        DWORD dwColor = 0;
        INT nIndex = -7;
        if (pParam != nullptr && SUCCEEDED(pParam->GetDWord("dwColor", &dwColor)))
            line += L" dwColor=" + std::to_wstring(dwColor);
        if (pParam != nullptr && SUCCEEDED(pParam->GetInt("nIndex", &nIndex)))
            line += L" nIndex=" + std::to_wstring(nIndex);
        CJMBSTR bsName;
        if (pParam != nullptr && SUCCEEDED(pParam->GetString("name", &bsName)))
            line += L" name=" + std::wstring(static_cast<BSTR>(bsName));
        CJMComPtr<IUnknown> spFrame;
        if (pParam != nullptr && SUCCEEDED(pParam->GetPtr("frame", &spFrame)) && spFrame)
            line += L" frame=" + zk::sim::StateOf(com::QueryTo<IZKElement>(spFrame.p())).name;
        events.push_back(line);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnZKNameEvent(LPCWSTR, IZKElement*, IJMData*) override { return S_OK; }
};

class ZKPickersTest : public ::testing::Test {
protected:
    void SetUp() override {
        zk::sim::SetXtmlAlias(kAlias, SourceDir() + "/res/xtml");
        zk::sim::ResetElements();
        ASSERT_TRUE(SUCCEEDED(com::MakeObject(m_spLog)));
    }
    void TearDown() override {
        m_spView = nullptr;
        m_spMenu = nullptr;
        zk::sim::ResetElements();
        zk::sim::SetXtmlAlias(kAlias, "");
    }

    CJMComPtr<IZKElement> Build(const std::wstring& root) {
        CJMComPtr<IZKElement> element;
        const std::wstring layout = kAlias + L"Conference\\CFWhiteBoardViewCtrl.xml|" + root;
        EXPECT_TRUE(SUCCEEDED(Util::ZK::RawCreateZKElementByXtml(layout.c_str(), &element, nullptr, nullptr, 0)));
        return element;
    }
    CJMComPtr<IZKElement> Listened(const std::wstring& name, DWORD dwEvent) {
        CJMComPtr<IZKElement> element = zk::sim::FindElement(m_spView, name);
        if (auto spEvents = com::QueryTo<IZKEventSupporter>(element.p())) spEvents->AddEventListener(dwEvent, m_spLog);
        return element;
    }

    CJMComPtr<com::CComObjectNoLock<CEventLog>> m_spLog;
    CJMComPtr<IZKElement> m_spView;
    CJMComPtr<IZKElement> m_spMenu;
};

// The view holds every element the whiteboard's wrapper and view look up, of the kind it asks.
TEST_F(ZKPickersTest, TheViewLayoutHasTheWhiteBoardElements) {
    m_spView = Build(L"CFWhiteBoardViewCtrl");
    ASSERT_TRUE(m_spView);
    for (const wchar_t* name : {L"WhiteBoardFrame", L"ToolbarPanel", L"ElementOptions", L"UserInfoPanel",
                                L"ToolBarColorWeightPickerCtrl", L"ToolBarColorWeightPickerCtrlForText", L"Splitter1"}) {
        SCOPED_TRACE(hearth::WideToUtf8(name));
        EXPECT_TRUE(com::QueryTo<IZKFrame>(zk::sim::FindElement(m_spView, name).p()));
    }
    for (const wchar_t* name : {L"ToolBarBtnText", L"ToolBarBtnDrawpen", L"ToolBarBtnArrow", L"ToolBarBtnRect",
                                L"ToolBarBtnRound", L"ToolBarBtnEraser", L"ToolBarBtnSave", L"ExitShareBtn"}) {
        SCOPED_TRACE(hearth::WideToUtf8(name));
        EXPECT_TRUE(com::QueryTo<IZKButton>(zk::sim::FindElement(m_spView, name).p()));
    }
    EXPECT_TRUE(com::QueryTo<StaticElement>(zk::sim::FindElement(m_spView, L"UserNameStatic").p()));
    EXPECT_TRUE(com::QueryTo<IZKColorPicker>(zk::sim::FindElement(m_spView, L"ToolBarColorPicker").p()));
    EXPECT_TRUE(com::QueryTo<IZKColorPicker>(zk::sim::FindElement(m_spView, L"ToolBarTextColorPicker").p()));
    EXPECT_TRUE(com::QueryTo<IZKWeightPicker>(zk::sim::FindElement(m_spView, L"ToolBarWeightPicker").p()));
    EXPECT_TRUE(com::QueryTo<IZKComboList>(zk::sim::FindElement(m_spView, L"ToolBarTextFontSize").p()));
    // A picker answers its own kind only.
    EXPECT_FALSE(com::QueryTo<IZKWeightPicker>(zk::sim::FindElement(m_spView, L"ToolBarColorPicker").p()));
    EXPECT_FALSE(com::QueryTo<IZKMenu>(zk::sim::FindElement(m_spView, L"ToolBarTextFontSize").p()));
    // The tool buttons stay down once pushed.
    auto spPen = zk::sim::FindElement(m_spView, L"ToolBarBtnDrawpen");
    ASSERT_TRUE(zk::sim::Click(spPen));
    EXPECT_EQ(zk::sim::StateOf(spPen).face, ZKFace_Down);
}

TEST_F(ZKPickersTest, PickersRaiseOnlyTheUsersChoice) {
    m_spView = Build(L"CFWhiteBoardViewCtrl");
    ASSERT_TRUE(m_spView);
    auto spColor = Listened(L"ToolBarColorPicker", ZKEvent_ValueChanged);
    auto spWeight = Listened(L"ToolBarWeightPicker", ZKEvent_ValueChanged);
    auto spColorPicker = com::QueryTo<IZKColorPicker>(spColor.p());
    auto spWeightPicker = com::QueryTo<IZKWeightPicker>(spWeight.p());
    ASSERT_TRUE(spColorPicker && spWeightPicker);

    DWORD dwColor = 0;
    INT nIndex = -1;
    EXPECT_EQ(spColorPicker->GetColor(&dwColor), S_OK);
    EXPECT_EQ(dwColor, 0xFF000000u);
    EXPECT_EQ(spWeightPicker->GetCurSel(&nIndex), S_OK);
    EXPECT_EQ(nIndex, 1);

    EXPECT_EQ(spColorPicker->SetColor(0xFFED242B), S_OK);
    EXPECT_EQ(spWeightPicker->SetCurSel(3), S_OK);
    EXPECT_EQ(spWeightPicker->SetCurSel(5), E_INVALIDARG);
    EXPECT_EQ(spWeightPicker->SetCurSel(-1), E_INVALIDARG);
    EXPECT_TRUE(m_spLog->events.empty()) << "a value set from code raises nothing";
    EXPECT_EQ(zk::sim::PickerStateOf(spColor).dwColor, 0xFFED242Bu);
    EXPECT_EQ(zk::sim::PickerStateOf(spWeight).nIndex, 3);

    EXPECT_TRUE(zk::sim::PickColor(spColor, 0xFF00FF00));
    EXPECT_TRUE(zk::sim::PickWeight(spWeight, 4));
    EXPECT_FALSE(zk::sim::PickWeight(spWeight, 5)) << "no such entry";
    EXPECT_FALSE(zk::sim::PickColor(spWeight, 0xFF00FF00)) << "a weight picker takes no colour";
    EXPECT_EQ(m_spLog->events, (std::vector<std::wstring>{L"ToolBarColorPicker:1 dwColor=4278255360",
                                                           L"ToolBarWeightPicker:1 nIndex=4"}));
    spColorPicker->GetColor(&dwColor);
    EXPECT_EQ(dwColor, 0xFF00FF00u);

    EXPECT_EQ(spColorPicker->Refresh(), S_OK);
    EXPECT_EQ(zk::sim::PickerStateOf(spColor).nRefreshes, 1);
    EXPECT_EQ(zk::sim::PickerStateOf(spWeight).nRefreshes, 0);
    EXPECT_FALSE(zk::sim::PickerStateOf(m_spView).bPicker);
}

TEST_F(ZKPickersTest, TheListHoldsItemsASelectionAndAFont) {
    m_spView = Build(L"CFWhiteBoardViewCtrl");
    ASSERT_TRUE(m_spView);
    auto spElement = Listened(L"ToolBarTextFontSize", ZKEvent_SelChanged);
    auto spList = com::QueryTo<IZKComboList>(spElement.p());
    ASSERT_TRUE(spList);
    INT nSel = 7;
    EXPECT_EQ(spList->GetCurSel(&nSel), S_OK);
    EXPECT_EQ(nSel, -1) << "nothing selected at first";
    EXPECT_EQ(spList->SetCurSel(0), E_INVALIDARG) << "no items yet";

    for (const wchar_t* text : {L"8", L"9", L"10"}) {
        INT nIndex = -1;
        EXPECT_EQ(spList->AddItem(text, &nIndex), S_OK);
    }
    DWORD dwCount = 0;
    spList->GetItemCount(&dwCount);
    EXPECT_EQ(dwCount, 3u);
    CJMBSTR bsText;
    EXPECT_EQ(spList->GetItemText(2, &bsText), S_OK);
    EXPECT_STREQ(static_cast<BSTR>(bsText), L"10");
    CJMBSTR bsNone;
    EXPECT_EQ(spList->GetItemText(3, &bsNone), E_INVALIDARG);
    EXPECT_EQ(spList->SetCurSel(1), S_OK);
    EXPECT_EQ(spList->SetItemFont(L"Microsoft YaHei", 9.0f, 300), S_OK);
    EXPECT_TRUE(m_spLog->events.empty());

    EXPECT_TRUE(zk::sim::SelectListItem(spElement, 2));
    EXPECT_FALSE(zk::sim::SelectListItem(spElement, 3));
    EXPECT_FALSE(zk::sim::SelectListItem(spElement, -1)) << "the user picks an item, never none";
    EXPECT_EQ(m_spLog->events, std::vector<std::wstring>{L"ToolBarTextFontSize:384 nIndex=2"});

    const zk::sim::ComboListState state = zk::sim::ComboListStateOf(spElement);
    EXPECT_TRUE(state.bList);
    EXPECT_EQ(state.items, (std::vector<std::wstring>{L"8", L"9", L"10"}));
    EXPECT_EQ(state.nCurSel, 2);
    EXPECT_EQ(state.fontFace, L"Microsoft YaHei");
    EXPECT_FLOAT_EQ(state.fFontSize, 9.0f);
    EXPECT_EQ(state.nFontWeight, 300);

    EXPECT_EQ(spList->SetCurSel(-1), S_OK);
    EXPECT_EQ(zk::sim::ComboListStateOf(spElement).nCurSel, -1);
    EXPECT_EQ(spList->RemoveAllItems(), S_OK);
    EXPECT_TRUE(zk::sim::ComboListStateOf(spElement).items.empty());
}

TEST_F(ZKPickersTest, TheMenuEnablesItemsByNameOpensAtAPointAndRaisesTheChosenItem) {
    m_spMenu = Build(L"CFWhiteBoardMenu");
    ASSERT_TRUE(m_spMenu);
    auto spMenu = com::QueryTo<IZKMenu>(m_spMenu.p());
    ASSERT_TRUE(spMenu);
    com::QueryTo<IZKEventSupporter>(m_spMenu.p())->AddEventListener(ZKEvent_Click, m_spLog);

    INT nOption = 0;
    spMenu->GetMenuOption(&nOption);
    EXPECT_EQ(nOption, 1);
    EXPECT_EQ(spMenu->SetMenuOption(0), S_OK);
    EXPECT_EQ(zk::sim::MenuStateOf(m_spMenu).nOption, 0);

    EXPECT_EQ(spMenu->EnableItem(L"ClearItem", FALSE), S_OK);
    EXPECT_EQ(spMenu->EnableItem(L"NoSuchItem", FALSE), E_FAIL);
    EXPECT_EQ(zk::sim::MenuStateOf(m_spMenu).items,
              (std::vector<std::pair<std::wstring, bool>>{{L"RevocationItem", true}, {L"ClearItem", false}}));

    EXPECT_FALSE(zk::sim::ChooseMenuItem(m_spMenu, L"RevocationItem")) << "the menu is not open";
    BOOL bShown = TRUE;
    spMenu->IsMenuShown(&bShown);
    EXPECT_FALSE(bShown);
    EXPECT_EQ(spMenu->CloseMenu(), S_FALSE);

    EXPECT_EQ(spMenu->ShowMenu(120, 45), S_OK);
    zk::sim::MenuState state = zk::sim::MenuStateOf(m_spMenu);
    EXPECT_TRUE(state.bShown);
    EXPECT_EQ(state.pt.x, 120);
    EXPECT_EQ(state.pt.y, 45);
    EXPECT_EQ(state.nShows, 1);
    EXPECT_FALSE(zk::sim::ChooseMenuItem(m_spMenu, L"ClearItem")) << "disabled";
    EXPECT_FALSE(zk::sim::ChooseMenuItem(m_spMenu, L"NoSuchItem"));
    EXPECT_TRUE(m_spLog->events.empty());

    EXPECT_TRUE(zk::sim::ChooseMenuItem(m_spMenu, L"RevocationItem"));
    EXPECT_EQ(m_spLog->events,
              std::vector<std::wstring>{L"CFWhiteBoardMenu:4099 name=RevocationItem frame=RevocationItem"});
    EXPECT_FALSE(zk::sim::MenuStateOf(m_spMenu).bShown) << "a chosen item closes the menu";
    EXPECT_FALSE(zk::sim::MenuStateOf(zk::sim::FindElement(m_spMenu, L"ClearItem")).bMenu);
}

}  // namespace
