// The layout pass of the GUI framework stand-in: rectangles from the layout attributes, and
// the size-changed message to the elements whose size changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "com/ComObject.h"
#include "hearth/StrConv.h"
#include "zk/ZKElement.h"
#include "zk/ZKLayout.h"
#include "zk/ZKXtml.h"
#include "zk/sim.h"

namespace {

struct Box {
    LONG left, top, right, bottom;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "{" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << "}";
}

// Hears the size-changed messages of every element it is added to, in order.
struct CSizeRecorder : com::CComObjectRootEx, IZKMessageListener {
    FOLIO_COM_MAP(CSizeRecorder, IZKMessageListener)
    struct Heard {
        std::wstring name;
        DWORD cx, cy;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    std::function<void(IZKElement*)> onSize;
    HRESULT STDMETHODCALLTYPE OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                                        BOOL*) override {
        if (pMsg->dwMsg != zk::kMsgSizeChanged) return S_OK;
        EXPECT_EQ(pMsg->dwWParam, dwValue1);
        EXPECT_EQ(pMsg->dwLParam, dwValue2);
        heard.push_back({zk::sim::StateOf(pElement).name, dwValue1, dwValue2});
        if (onSize) onSize(pElement);
        return S_OK;
    }
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> out;
        for (const Heard& h : heard) out.push_back(h.name);
        return out;
    }
};

class ZKLayoutPassTest : public ::testing::Test {
protected:
    ZKLayoutPassTest() { com::MakeObject(m_spRecorder); }
    ~ZKLayoutPassTest() override { zk::sim::ResetElements(); }

    // A window of that size and layout, heard by the recorder.
    IZKElement* Window(LONG cx, LONG cy, const wchar_t* layout = nullptr) {
        m_spWin = zk::sim::NewWin(L"win");
        Listen(m_spWin);
        m_spWin->SetSize(cx, cy);
        if (layout != nullptr) Attr(m_spWin, zk::kLayoutAttr, layout);
        return m_spWin;
    }
    IZKElement* Add(const wchar_t* name, IZKElement* pParent, LONG cx, LONG cy, const wchar_t* tag = L"frame") {
        CJMComPtr<IZKElement> spElement = zk::sim::NewTypedElement(tag, name);
        Listen(spElement);
        pParent->AddChild(spElement, 0);
        spElement->SetSize(cx, cy);
        m_elements[name] = spElement;
        return spElement;
    }
    void Listen(IZKElement* pElement) {
        com::QueryTo<IZKMessageSupporter>(pElement)->AddMessageListener(m_spRecorder);
    }
    static void Attr(IZKElement* pElement, const wchar_t* name, const wchar_t* value) {
        com::QueryTo<IZKAttributeSupporter>(pElement)->SetAttribute(name, value);
    }
    static void Margins(IZKElement* pElement, LONG left, LONG top, LONG right, LONG bottom) {
        const RECT rc{left, top, right, bottom};
        pElement->SetMargins(&rc);
    }
    Box RectOf(const wchar_t* name) {
        RECT rc{};
        IZKElement* p = name == std::wstring(L"win") ? m_spWin.p() : m_elements.at(name).p();
        p->GetRect(&rc);
        return Box{rc.left, rc.top, rc.right, rc.bottom};
    }
    std::vector<std::wstring> Resized() {
        std::vector<std::wstring> names = m_spRecorder->Names();
        m_spRecorder->heard.clear();
        return names;
    }
    using Names = std::vector<std::wstring>;

    CJMComPtr<com::CComObjectNoLock<CSizeRecorder>> m_spRecorder;
    CJMComPtr<IZKWin> m_spWin;
    std::map<std::wstring, CJMComPtr<IZKElement>> m_elements;
};

TEST_F(ZKLayoutPassTest, WithoutALayoutEachChildStandsAtItsOwnPlaceOrItsAlignment) {
    IZKElement* win = Window(300, 200);
    const RECT placed{10, 20, 110, 70};
    IZKElement* spPlaced = Add(L"placed", win, 0, 0);
    spPlaced->SetRect(&placed);
    Add(L"inner", spPlaced, 30, 10);
    Margins(Add(L"sized", win, 50, 40), 5, 6, 0, 0);
    Attr(Add(L"centred", win, 100, 50), zk::kAlignAttr, L"CENTER");
    IZKElement* corner = Add(L"corner", win, 20, 10);
    Margins(corner, 0, 0, 4, 2);
    Attr(corner, zk::kAlignAttr, L"RIGHTBOTTOM");
    Attr(Add(L"leftMiddle", win, 10, 10), zk::kAlignAttr, L"LEFTVCENTER");

    EXPECT_EQ(RectOf(L"win"), (Box{0, 0, 300, 200}));
    EXPECT_EQ(RectOf(L"placed"), (Box{10, 20, 110, 70}));
    EXPECT_EQ(RectOf(L"inner"), (Box{10, 20, 40, 30})) << "at its parent's corner";
    EXPECT_EQ(RectOf(L"sized"), (Box{5, 6, 55, 46}));
    EXPECT_EQ(RectOf(L"centred"), (Box{100, 75, 200, 125}));
    EXPECT_EQ(RectOf(L"corner"), (Box{276, 188, 296, 198}));
    EXPECT_EQ(RectOf(L"leftMiddle"), (Box{0, 95, 10, 105}));
    Resized();

    // The window grows: the aligned children move, only the window changes its size.
    win->SetSize(400, 200);
    EXPECT_EQ(RectOf(L"centred"), (Box{150, 75, 250, 125}));
    EXPECT_EQ(RectOf(L"corner"), (Box{376, 188, 396, 198}));
    EXPECT_EQ(m_spRecorder->heard, (std::vector<CSizeRecorder::Heard>{{L"win", 400, 200}}));
    Resized();
    // A move is no resize; a later size keeps the place's corner.
    const RECT moved{30, 30, 130, 80};
    spPlaced->SetRect(&moved);
    EXPECT_EQ(Resized(), Names{});
    EXPECT_EQ(RectOf(L"inner"), (Box{30, 30, 60, 40}));
    spPlaced->SetSize(60, 60);
    EXPECT_EQ(RectOf(L"placed"), (Box{30, 30, 90, 90}));
    EXPECT_EQ(Resized(), Names{L"placed"});
    // The window moves on the screen; its children stay where they are in it.
    com::QueryTo<TopWindow>(win)->MoveTo(500, 400);
    EXPECT_EQ(RectOf(L"win"), (Box{500, 400, 900, 600}));
    EXPECT_EQ(RectOf(L"centred"), (Box{150, 75, 250, 125}));
    EXPECT_EQ(Resized(), Names{});
}

TEST_F(ZKLayoutPassTest, AHorizontalParentSetsItsShownChildrenInARow) {
    IZKElement* win = Window(300, 100, L"horizontal");
    Add(L"a", win, 40, 20);
    IZKElement* b = Add(L"b", win, 50, 50);
    b->SetHidden(TRUE);
    Margins(Add(L"c", win, 30, 0), 5, 0, 0, 0);
    Add(L"d", win, 20, 20);
    // A code-given place does not move a child of a row.
    const RECT elsewhere{200, 50, 220, 70};
    m_elements.at(L"d")->SetRect(&elsewhere);

    EXPECT_EQ(RectOf(L"a"), (Box{0, 0, 40, 20}));
    EXPECT_EQ(RectOf(L"c"), (Box{45, 0, 75, 100})) << "without a height it is as high as the row";
    EXPECT_EQ(RectOf(L"d"), (Box{75, 0, 95, 20}));
    Resized();

    // A hidden child keeps its rectangle until it is shown.
    b->SetSize(50, 60);
    EXPECT_EQ(RectOf(L"b"), (Box{40, 0, 90, 50}));
    EXPECT_EQ(Resized(), Names{});
    b->SetHidden(FALSE);
    EXPECT_EQ(RectOf(L"b"), (Box{40, 0, 90, 60}));
    EXPECT_EQ(RectOf(L"c"), (Box{95, 0, 125, 100}));
    EXPECT_EQ(RectOf(L"d"), (Box{125, 0, 145, 20}));
    EXPECT_EQ(Resized(), Names{L"b"}) << "the others only moved";

    win->RemoveChild(m_elements.at(L"a"));
    EXPECT_EQ(RectOf(L"b"), (Box{0, 0, 50, 60}));
    EXPECT_EQ(Resized(), Names{});
    win->SetSize(300, 80);
    EXPECT_EQ(RectOf(L"c"), (Box{55, 0, 85, 80}));
    EXPECT_EQ(Resized(), (Names{L"win", L"c"}));
}

TEST_F(ZKLayoutPassTest, AVerticalParentSetsThemInAColumnAndCodeMaySwitchTheLayout) {
    IZKElement* win = Window(200, 300, L"vertical");
    Add(L"a", win, 0, 30);
    Margins(Add(L"b", win, 50, 20), 0, 10, 0, 0);
    Add(L"c", win, 60, 40, L"button");

    EXPECT_EQ(RectOf(L"a"), (Box{0, 0, 200, 30})) << "without a width it is as wide as the column";
    EXPECT_EQ(RectOf(L"b"), (Box{0, 40, 50, 60}));
    EXPECT_EQ(RectOf(L"c"), (Box{0, 60, 60, 100}));
    Resized();

    Attr(win, zk::kLayoutAttr, L"horizontal");
    EXPECT_EQ(RectOf(L"a"), (Box{0, 0, 0, 30}));
    EXPECT_EQ(RectOf(L"b"), (Box{0, 10, 50, 30}));
    EXPECT_EQ(RectOf(L"c"), (Box{50, 0, 110, 40}));
    EXPECT_EQ(Resized(), Names{L"a"});
    // Back to no layout at all: each at the corner.
    Attr(win, zk::kLayoutAttr, nullptr);
    EXPECT_EQ(RectOf(L"c"), (Box{0, 0, 60, 40}));
}

TEST_F(ZKLayoutPassTest, DockedChildrenTakeTheirRoomOffWhatIsLeft) {
    IZKElement* win = Window(400, 300);
    Attr(Add(L"top", win, 0, 40), zk::kDockAttr, L"2");
    IZKElement* gone = Add(L"gone", win, 50, 0);
    Attr(gone, zk::kDockAttr, L"1");
    gone->SetHidden(TRUE);
    Attr(Add(L"side", win, 100, 0), zk::kDockAttr, L"1");
    IZKElement* fill = Add(L"fill", win, 0, 0);
    Margins(fill, 2, 2, 2, 2);
    Attr(fill, zk::kDockAttr, L"4");
    const RECT badge{380, 0, 400, 20};
    Add(L"badge", win, 0, 0)->SetRect(&badge);
    Add(L"inFill", fill, 10, 10);

    EXPECT_EQ(RectOf(L"top"), (Box{0, 0, 400, 40}));
    EXPECT_EQ(RectOf(L"side"), (Box{0, 40, 100, 300})) << "a hidden dock takes nothing";
    EXPECT_EQ(RectOf(L"fill"), (Box{102, 42, 398, 298}));
    EXPECT_EQ(RectOf(L"badge"), (Box{380, 0, 400, 20})) << "an undocked child keeps its place";
    EXPECT_EQ(RectOf(L"inFill"), (Box{102, 42, 112, 52}));
    Resized();

    win->SetSize(500, 300);
    EXPECT_EQ(Resized(), (Names{L"win", L"top", L"fill"})) << "in tree order; the side's size stays";
    // Shown again at its old size, the dock hears nothing; the fill gives it room.
    gone->SetHidden(FALSE);
    EXPECT_EQ(RectOf(L"gone"), (Box{0, 40, 50, 300}));
    EXPECT_EQ(RectOf(L"side"), (Box{50, 40, 150, 300}));
    EXPECT_EQ(RectOf(L"fill"), (Box{152, 42, 498, 298}));
    EXPECT_EQ(Resized(), Names{L"fill"});
}

TEST_F(ZKLayoutPassTest, AFlowWithoutASizeIsAsLargeAsItsChildren) {
    IZKElement* win = Window(300, 200);
    IZKElement* row = Add(L"row", win, 0, 0);
    Attr(row, zk::kLayoutAttr, L"horizontal");
    Margins(row, 10, 10, 0, 0);
    Add(L"a", row, 40, 20);
    Margins(Add(L"b", row, 60, 30), 5, 0, 0, 0);
    IZKElement* column = Add(L"column", row, 0, 0);
    Attr(column, zk::kLayoutAttr, L"vertical");
    Add(L"c", column, 20, 15);
    Add(L"d", column, 25, 5);

    EXPECT_EQ(RectOf(L"column"), (Box{115, 10, 140, 30}));
    EXPECT_EQ(RectOf(L"row"), (Box{10, 10, 140, 40}));
    EXPECT_EQ(RectOf(L"d"), (Box{115, 25, 140, 30}));
    Resized();

    // A child more in the column: the column and the row grow with it.
    CJMComPtr<IZKElement> e = zk::sim::NewTypedElement(L"frame", L"e");
    e->SetSize(30, 10);
    Listen(e);
    column->AddChild(e, 0);
    RECT rc{};
    e->GetRect(&rc);
    EXPECT_EQ((Box{rc.left, rc.top, rc.right, rc.bottom}), (Box{115, 30, 145, 40}));
    EXPECT_EQ(RectOf(L"column"), (Box{115, 10, 145, 40}));
    EXPECT_EQ(RectOf(L"row"), (Box{10, 10, 145, 40}));
    EXPECT_EQ(Resized(), (Names{L"row", L"column"})) << "the new child keeps its size";
    // Hiding a child shrinks them again; a size of its own stops the row following.
    m_elements.at(L"b")->SetHidden(TRUE);
    EXPECT_EQ(RectOf(L"row"), (Box{10, 10, 80, 40}));
    EXPECT_EQ(Resized(), Names{L"row"});
    row->SetSize(200, 50);
    m_elements.at(L"a")->SetHidden(TRUE);
    EXPECT_EQ(RectOf(L"row"), (Box{10, 10, 210, 60}));
}

TEST_F(ZKLayoutPassTest, AListenerMayResizeAgainAndEndlessResizingEnds) {
    IZKElement* win = Window(100, 100, L"horizontal");
    IZKElement* a = Add(L"a", win, 10, 10);
    IZKElement* b = Add(L"b", win, 10, 10);
    Resized();
    // The size message sees the pass that a listener's change runs at once.
    m_spRecorder->onSize = [&](IZKElement* pElement) {
        if (zk::sim::StateOf(pElement).name != L"a") return;
        m_spRecorder->onSize = nullptr;
        b->SetSize(30, 10);
        EXPECT_EQ(RectOf(L"b"), (Box{20, 0, 50, 10}));
    };
    a->SetSize(20, 0);
    EXPECT_EQ(Resized(), (Names{L"a", L"b"}));

    // Two elements that keep resizing each other: the messages stop, the sizes stay sound.
    m_spRecorder->onSize = [&](IZKElement* pElement) {
        SIZE size{};
        pElement->GetSize(&size);
        (pElement == a ? b : a)->SetSize(size.cx + 1, 0);
    };
    a->SetSize(21, 0);
    m_spRecorder->onSize = nullptr;
    const std::size_t heard = Resized().size();
    EXPECT_GT(heard, 1u);
    EXPECT_LT(heard, 100u);
    RECT rcA{}, rcB{};
    a->GetRect(&rcA);
    b->GetRect(&rcB);
    EXPECT_EQ(rcA.right, rcB.left);
}

TEST_F(ZKLayoutPassTest, LayoutFilesGiveTheLayoutAttributesAndRefuseBadValues) {
    const std::string dir = ::testing::TempDir() + "zklayoutpass";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/Pass.xml")
        << "<layout><window name=\"Row\" layout=\"horizontal\" width=\"100\" height=\"20\">"
           "<frame name=\"A\" width=\"30\" fill=\"#10A0fF\"/><frame name=\"B\" width=\"40\"/></window>"
           "<frame name=\"BadDock\" dock=\"3\"/><frame name=\"BadLayout\" layout=\"grid\"/>"
           "<frame name=\"BadFill\" fill=\"red\"/></layout>";
    zk::sim::SetXtmlAlias(L"Pass:", dir);
    CJMComPtr<IZKElement> row;
    ASSERT_EQ(Util::ZK::RawCreateZKElementByXtml(L"Pass:Pass.xml|Row", &row, nullptr, nullptr, 0), S_OK);
    RECT rc{};
    zk::sim::FindElement(row, L"B")->GetRect(&rc);
    EXPECT_EQ((Box{rc.left, rc.top, rc.right, rc.bottom}), (Box{30, 0, 70, 20}));
    EXPECT_EQ(zk::sim::AttributeOf(zk::sim::FindElement(row, L"A"), zk::kFillAttr), L"#10A0fF");
    for (const wchar_t* bad : {L"Pass:Pass.xml|BadDock", L"Pass:Pass.xml|BadLayout", L"Pass:Pass.xml|BadFill"}) {
        SCOPED_TRACE(hearth::WideToUtf8(bad));
        CJMComPtr<IZKElement> element;
        EXPECT_EQ(Util::ZK::RawCreateZKElementByXtml(bad, &element, nullptr, nullptr, 0), E_FAIL);
    }
    unsigned rgb = 0;
    EXPECT_TRUE(zk::ParseFillColour(L"#10A0fF", rgb));
    EXPECT_EQ(rgb, 0x10A0FFu);
    for (const wchar_t* bad : {L"10A0FF", L"#10A0F", L"#10A0FG", L"#10A0FF0"}) EXPECT_FALSE(zk::ParseFillColour(bad, rgb));
    zk::sim::SetXtmlAlias(L"Pass:", "");
}

}  // namespace
