// The member rows on a 200 x 32 node: their areas, hit areas and tooltips, clicks on the
// microphone button, the node data's microphone mode, the noise label's time and the
// meeting-control events while a node is attached.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/ConfUtil.h"
#include "window/ChangkongFixture.h"
#include "window/meeting/MemListNodeUILogic.h"
#include "win/CursorSim.h"
#include "zk/MemListNodeSim.h"
#include "calyx/ShareResPoolSim.h"
#include "tessel/sim.h"

namespace folio::test::changkong {
namespace {

namespace node = ConfDiscMemListNode;
namespace area = MemListRowArea;
using EKind = CMemListNodeRow::EKind;

// Not at (0, 0), so that a row which mixes up screen and node coordinates misses its areas.
constexpr POINT kOrigin{500, 300};  // the node's place on the screen
// Larger than a DWORD can hold (4294967295), so it does not survive being cut to 32 bits.
constexpr ULONGLONG kPhone = 13800000000ull;

// Stands in for the manager that receives a row's clicks. It keeps the account and the event in
// the order they came and drops the middle argument.
class CClickRecorder : public com::CComObjectRootEx, public IGroupMouseClickEvent {
public:
    FOLIO_COM_MAP(CClickRecorder, IGroupMouseClickEvent)
    HRESULT STDMETHODCALLTYPE OnMouseClickElem(ULONGLONG u64Uin, DWORD, DWORD nEvent) override {
        clicks.emplace_back(u64Uin, nEvent);
        return S_OK;
    }
    std::vector<std::pair<ULONGLONG, DWORD>> clicks;
};

zk::sim::NodePartSpec Part(SIZE size) {
    zk::sim::NodePartSpec p;
    p.present = true;
    p.size = size;
    return p;
}

// A node that has all parts. The leading picture is always there, although a discussion row gives
// it no area; tests for its absence change the shape before they attach it.
zk::sim::MemListNodeShape FullNode(ULONGLONG u64Uin = kMember, BYTE cKind = node::kKindAccount) {
    zk::sim::MemListNodeShape shape;
    shape.origin = kOrigin;
    shape.head = Part({30, 30});
    shape.head.path = L"head\\20002.png";
    shape.badge = Part({20, 20});
    shape.name.present = true;
    shape.name.text = L"Ann";  // 21 x 16 by the text metric
    shape.lead = Part({30, 30});
    shape.u64Uin = u64Uin;
    shape.cKind = cKind;
    return shape;
}

class MemListNodeRowTest : public ChangkongFixture {
protected:
    MemListNodeRowTest() {
        zk::sim::ResetText();
        com::MakeObject(m_clicks);
    }
    // The pointer's position lives outside the fixture. Putting it back here also covers tests
    // that ended early.
    ~MemListNodeRowTest() override { win::sim::SetCursorPosition(0, 0); }

    // A row of the kind attached to a new node, with the pool's resources: "Not joined"
    // (67 x 16) as absent text and "Noisy" (35 x 16) as noise label (unless told otherwise).
    CJMComPtr<com::CComObjectNoLock<CDiscMemListNodeUILogic>> m_disc;
    CJMComPtr<com::CComObjectNoLock<CGroupMemListNodeUILogic>> m_group;
    // Returns a plain pointer. m_disc or m_group owns the row, so the next row of the same kind
    // replaces it, while a row of the other kind stays alive. m_node is replaced in both cases.
    CMemListNodeRow* NewRow(EKind kind, const zk::sim::MemListNodeShape& shape = FullNode(), bool bNoise = true) {
        CMemListNodeRow* pRow = nullptr;
        if (kind == EKind::Discussion) {
            com::MakeObject(m_disc);
            pRow = m_disc.p();
        } else {
            com::MakeObject(m_group);
            pRow = m_group.p();
        }
        EXPECT_TRUE(LoadRowResources(*pRow));
        CMemListNodeRow::Resources res = pRow->GetResources();
        // Taking the label away has to happen before the layout, because the name then runs to the
        // edge instead of ending at the label.
        if (!bNoise) res.spNoiseLabel = nullptr;
        pRow->SetResources(res);
        pRow->SetMouseClickSinkImpl(m_clicks);
        m_node = zk::sim::NewMemListNode(shape);
        EXPECT_EQ(pRow->AttachNodeElement(m_node), S_OK);
        BOOL bHandled = FALSE;
        // Needs the attached node and the resources, since the areas come from the sizes of both.
        // The flag turning TRUE proves that the layout took place.
        pRow->SetLayoutEvent(&bHandled);
        EXPECT_TRUE(bHandled);
        return pRow;
    }
    // The update type defaults to a push because a group row changes its microphone mode just for
    // pushes and answers; with another type cMicOff would have no effect there.
    static void Feed(CMemListNodeRow* pRow, DWORD dwFlags, BYTE cMicOff = 0, BYTE cUpdateType = node::kUpdatePushed,
                     ULONGLONG u64Uin = kMember) {
        CJMComPtr<IJMData> sp;
        Util::Data::CreateJMData(&sp);
        sp->SetDWord(node::kUIFlags, dwFlags);
        sp->SetByte(node::kMicOff, cMicOff);
        sp->SetByte(node::kUpdateType, cUpdateType);
        sp->SetUInt64(node::kNodeUin, u64Uin);
        pRow->SetExtData(sp);
    }
    // The pointer at the centre of an area (node coordinates).
    static void PointAt(const RECT& rc) {
        // Turns node coordinates into screen coordinates. For the media area (152,8,168,24) that
        // is 500 + 160 and 300 + 16, so the pointer goes to (660, 316).
        win::sim::SetCursorPosition(kOrigin.x + (rc.left + rc.right) / 2, kOrigin.y + (rc.top + rc.bottom) / 2);
    }
    // Tells about the node made last. After a second NewRow the repaints and tooltips of the first
    // row's node can no longer be seen here.
    zk::sim::MemListNodeState State() const { return zk::sim::MemListNodeStateOf(m_node); }

    // One recorder for all rows of a test, so cases that share a test have to clear its list.
    CJMComPtr<com::CComObjectNoLock<CClickRecorder>> m_clicks;
    CJMComPtr<IZKMemListNodeElement> m_node;
};

// RECT has no comparison operator. As text the areas can be compared, and a failing test prints
// all four edges.
std::string Str(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

TEST_F(MemListNodeRowTest, LayoutOfBothRowsOnA200By32Node) {
    struct Case {
        const char* name;
        EKind kind;
        bool noise;
        bool lead;
        MemListRowAreas areas;
    };
    // The icons are 16 x 16 and centred in the height of 32, hence the top at 8. They stand side
    // by side and end 16 before the edge: 200 - 16 = 184. The noise label and the absent text lie
    // across the media place, so what is drawn there depends on the member's state.
    const RECT media{152, 8, 168, 24}, audio{168, 8, 184, 24}, absent{122, 8, 189, 24}, noise{129, 8, 164, 24};
    // For a discussion, the avatar of 30 starts at 12 and ends at 42. The name begins 2 after it,
    // at 44, and ends 2 before the noise label: 129 - 2 = 127. A group avatar starts 6 after the
    // leading picture (30 + 6 = 36), or at 6 without one. The badge takes 15 x 15 in the avatar's
    // lower right corner, although its picture is 20 x 20.
    const Case cases[] = {
        {"discussion", EKind::Discussion, true, true,
         {{}, {12, 1, 42, 31}, {27, 16, 42, 31}, {44, 8, 127, 24}, absent, noise, media, audio, audio}},
        {"discussion without noise label: the name ends 2 before the edge", EKind::Discussion, false, true,
         {{}, {12, 1, 42, 31}, {27, 16, 42, 31}, {44, 8, 198, 24}, absent, {}, media, audio, audio}},
        {"group with its leading picture", EKind::Group, true, true,
         {{0, 1, 30, 31}, {36, 1, 66, 31}, {51, 16, 66, 31}, {68, 8, 127, 24}, absent, noise, media, audio, audio}},
        {"group without leading picture", EKind::Group, true, false,
         {{}, {6, 1, 36, 31}, {21, 16, 36, 31}, {38, 8, 127, 24}, absent, noise, media, audio, audio}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = FullNode();
        shape.lead.present = c.lead;
        // A reference into the row, which stays valid until the next NewRow of the same kind.
        const MemListRowAreas& a = NewRow(c.kind, shape, c.noise)->Areas();
        EXPECT_EQ(Str(a.lead), Str(c.areas.lead));
        EXPECT_EQ(Str(a.avatar), Str(c.areas.avatar));
        EXPECT_EQ(Str(a.badge), Str(c.areas.badge));
        EXPECT_EQ(Str(a.name), Str(c.areas.name));
        EXPECT_EQ(Str(a.absent), Str(c.areas.absent));
        EXPECT_EQ(Str(a.noise), Str(c.areas.noise));
        EXPECT_EQ(Str(a.media), Str(c.areas.media));
        EXPECT_EQ(Str(a.audio), Str(c.areas.audio));
        EXPECT_EQ(Str(a.button), Str(c.areas.button));
    }
}

// What one paint put on a fresh 200 x 32 canvas.
struct Painting {
    // Owned by the struct and deleted with it. A copy would delete the same canvas twice, which is
    // why Paint fills an object it is given.
    HGCANVAS hCanvas = nullptr;
    BOOL bHandled = FALSE;
    std::vector<zk::sim::CanvasDraw> draws;
    ~Painting() { Tessel::DeleteCanvas(hCanvas); }
    DWORD At(const RECT& rc) const {
        // Looks at the centre of the area. 0 is the empty canvas, so it means that nothing was
        // drawn at this spot.
        return tessel::sim::CanvasPixel(hCanvas, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    // The rectangle a part or text was drawn into, when it was.
    std::optional<std::string> Where(const std::wstring& what) const {
        // The first drawing with this name wins. The names are like "badge", "text Noisy" or "name
        // Ann", and no value means that the part was not drawn.
        for (const auto& d : draws)
            if (d.what == what) return Str(d.rc);
        return std::nullopt;
    }
};

void Paint(CMemListNodeRow* pRow, Painting& p) {
    // Clears the drawings of earlier paints, so the ones read below belong to this canvas and this
    // call. The Painting passed in has to be a new one, since its handle is overwritten.
    zk::sim::ClearCanvasDraws();
    p.hCanvas = Tessel::CreateCanvas(200, 32, 0);
    pRow->SetPaintEvent(p.hCanvas, &p.bHandled);
    p.draws = zk::sim::CanvasDrawsOf(p.hCanvas);
}

TEST_F(MemListNodeRowTest, PaintingPerStateRightAndPointer) {
    struct Case {
        const char* name;
        EKind kind;
        DWORD flags;
        BYTE micOff;
        BOOL right;
        // Hover and the button are separate states: hover comes from the enter event, the button
        // from where the pointer is at the last move. They pick between the three pictures of the
        // microphone.
        bool hover;
        bool onButton;
        bool noisy;
        std::optional<UINT> media;     // pool texture in the media area
        std::optional<UINT> audio;     // pool texture in the audio place
        bool absent;                   // the absent text
        std::optional<std::string> noise;  // where the noise label went
        std::string nameAt;            // where the name went
    };
    const std::string name = "(44,8,127,24)";
    // Order of choice in the rows: an absent member gets the text and no icon, whatever else is
    // set. Sharing comes before video, and blocked before speaking. With the right, a closed
    // microphone shows its picture all the time, an open one just while the row is hovered; until
    // then the speaking icon remains. Beside a media icon the noise label moves 16 to the left,
    // from 129 to 113, and the name ends at 113 - 2 = 111.
    const Case cases[] = {
        {"absent: avatar, badge, name and the absent text", EKind::Discussion, 0, 0, TRUE, true, true, true, {}, {}, true,
         {}, name},
        {"sharing shows the share icon even with video", EKind::Discussion, 0x00D, 0, FALSE, false, false, false,
         kShareResTexScreenShare, {}, false, {}, name},
        {"video", EKind::Discussion, 0x005, 0, FALSE, false, false, false, kShareResTexVideo, {}, false, {}, name},
        {"blocked never shows speaking", EKind::Discussion, 0x013, 0, FALSE, false, false, false, {},
         kShareResTexAudioBlocked, false, {}, name},
        {"speaking", EKind::Discussion, 0x003, 0, FALSE, false, false, false, {}, kShareResTexSpeaking, false, {}, name},
        {"right, open microphone, row not hovered: the audio icon", EKind::Discussion, 0x003, 0, TRUE, false, false,
         false, {}, kShareResTexSpeaking, false, {}, name},
        {"right, open microphone, row hovered", EKind::Discussion, 0x003, 0, TRUE, true, false, false, {},
         kShareResTexMicOnHover, false, {}, name},
        {"right, open microphone, on the button", EKind::Discussion, 0x003, 0, TRUE, true, true, false, {},
         kShareResTexMicOnPressed, false, {}, name},
        {"right, closed microphone", EKind::Discussion, 0x003, 1, TRUE, false, false, false, {}, kShareResTexMicOff,
         false, {}, name},
        {"right, closed microphone, row hovered", EKind::Discussion, 0x001, 1, TRUE, true, false, false, {},
         kShareResTexMicOffHover, false, {}, name},
        {"right, closed microphone, on the button", EKind::Discussion, 0x001, 1, TRUE, true, true, false, {},
         kShareResTexMicOffPressed, false, {}, name},
        {"noise label", EKind::Discussion, 0x001, 0, FALSE, false, false, true, {}, {}, false, "(129,8,164,24)", name},
        {"noise label beside a media icon moves left, and the name with it", EKind::Discussion, 0x005, 0, FALSE, false,
         false, true, kShareResTexVideo, {}, false, "(113,8,148,24)", "(44,8,111,24)"},
        {"no noise label for the right holder while the microphone is off", EKind::Discussion, 0x001, 1, TRUE, false,
         false, true, {}, kShareResTexMicOff, false, {}, name},
        {"group: the name over the row's height", EKind::Group, 0x003, 0, FALSE, false, false, false, {},
         kShareResTexSpeaking, false, {}, "(68,0,89,32)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemListNodeRow* pRow = NewRow(c.kind);
        pRow->SetCangkongRightImpl(c.right);
        Feed(pRow, c.flags, c.micOff);
        if (c.noisy) pRow->OnMicNoisyEvent(kMember, TRUE, 10);
        // Hover is set by this event alone; placing the pointer over the row does not do it.
        if (c.hover) pRow->SetMouseEnterEvent(nullptr);
        PointAt(c.onButton ? pRow->Areas().button : pRow->Areas().name);
        BOOL bMoved = FALSE;
        // The row learns that the pointer is on the button from a move and not from the paint, so
        // the move has to come first.
        pRow->SetMouseMoveEvent(&bMoved);
        Painting p;
        Paint(pRow, p);
        EXPECT_TRUE(p.bHandled);
        const MemListRowAreas& a = pRow->Areas();
        // Not the centre: that is (27, 16) in a discussion row, exactly where the badge begins. 8
        // in from the corner the avatar is uncovered.
        EXPECT_EQ(tessel::sim::CanvasPixel(p.hCanvas, a.avatar.left + 8, a.avatar.top + 8), zk::sim::kColorHead);
        EXPECT_EQ(p.Where(L"badge"), Str(a.badge));
        // Where no icon goes the canvas stays empty, or shows the text lying there (the absent
        // text over both places, the unmoved noise label over the media place).
        const DWORD dwText = zk::sim::kColorText;
        // The centre of the media place is x = 160. The absent text covers it (122 to 189), and so
        // does the noise label in its first place (129 to 164). Beside an icon the label ends at
        // 148 and leaves the centre to the icon.
        EXPECT_EQ(p.At(a.media), c.media ? calyx::sim::ShareResColor(*c.media) : c.absent || c.noise ? dwText : 0u);
        // The centre of the audio place is x = 176, past the noise label's end at 164, so just the
        // absent text can show here.
        EXPECT_EQ(p.At(a.audio), c.audio ? calyx::sim::ShareResColor(*c.audio) : c.absent ? dwText : 0u);
        EXPECT_EQ(p.Where(L"text Not joined").has_value(), c.absent);
        EXPECT_EQ(p.Where(L"text Noisy"), c.noise);
        EXPECT_EQ(p.Where(L"name Ann"), c.nameAt);
    }
}

TEST_F(MemListNodeRowTest, RoundAvatarsAndTheInactiveDiscussionRow) {
    // The discussion's square picture under the host's round frame, the group's circle picture.
    CMemListNodeRow* pDisc = NewRow(EKind::Discussion);
    Feed(pDisc, 0x001);
    {
        Painting p;
        Paint(pDisc, p);
        // (12, 1) is the outermost corner of the avatar. A picture cut to a circle would leave it
        // empty.
        EXPECT_EQ(tessel::sim::CanvasPixel(p.hCanvas, 12, 1), zk::sim::kColorHead) << "square without the service";
    }
    CMemListNodeRow* pGroup = NewRow(EKind::Group);
    Feed(pGroup, 0x100);
    {
        Painting p;
        Paint(pGroup, p);
        EXPECT_TRUE(p.bHandled) << "a group row knows no inactive state";
        // 8 in from the group avatar's corner at (36, 1), well inside the circle; the next check
        // looks at the corner itself.
        EXPECT_EQ(tessel::sim::CanvasPixel(p.hCanvas, 44, 9), zk::sim::kColorHead);
        EXPECT_EQ(tessel::sim::CanvasPixel(p.hCanvas, 36, 1), 0u) << "the circle's corner";
        EXPECT_EQ(p.Where(L"lead"), Str(pGroup->Areas().lead));
    }
    // While the extension is not active the list paints the discussion row itself.
    Feed(pDisc, 0x100);
    Painting p;
    Paint(pDisc, p);
    // Not handled tells the list to paint by itself, so the row must not have drawn anything, or
    // both would show.
    EXPECT_FALSE(p.bHandled);
    EXPECT_TRUE(p.draws.empty());
    EXPECT_EQ(p.At(pDisc->Areas().avatar), 0u);
}

TEST_F(MemListNodeRowTest, GroupNameIsCutAtThreeQuartersOfTheRoom) {
    // The room: (absent text's left 122 - 6) - (6 + avatar's right 66) = 44; three quarters
    // with the quarter rounded down: 44 - 11 = 33.
    struct Case {
        const wchar_t* name;
        std::string nameAt;
        std::optional<std::string> dotsAt;
    };
    // "Ann" is 21 wide and fits into 33, so it ends at 68 + 21 = 89. "Annabel" is 49 wide and is
    // cut at 68 + 33 = 101. The dots follow there and end at 116, which is the end of the room:
    // 122 - 6.
    const Case cases[] = {
        {L"Ann", "(68,0,89,32)", std::nullopt},        // 21 wide
        {L"Annabel", "(68,0,101,32)", "(101,0,116,32)"},  // 49 wide: cut at 33
    };
    for (const Case& c : cases) {
        auto shape = FullNode();
        shape.name.text = c.name;
        CMemListNodeRow* pRow = NewRow(EKind::Group, shape);
        Feed(pRow, 0x001);
        Painting p;
        Paint(pRow, p);
        // The drawing keeps the full name even when it is cut; the cut shows in the rectangle
        // alone.
        EXPECT_EQ(p.Where(std::wstring(L"name ") + c.name), c.nameAt);
        EXPECT_EQ(p.Where(L"text ..."), c.dotsAt);
    }
}

TEST_F(MemListNodeRowTest, PartsTheNodeLacksLeaveTheirAreasEmpty) {
    zk::sim::MemListNodeShape bare;
    bare.origin = kOrigin;
    // A node with a place but no parts, and a row without the noise label.
    CMemListNodeRow* pRow = NewRow(EKind::Discussion, bare, false);
    EXPECT_EQ(Str(pRow->Areas().avatar), Str(RECT{}));
    EXPECT_EQ(Str(pRow->Areas().badge), Str(RECT{}));
    EXPECT_EQ(Str(pRow->Areas().name), Str(RECT{}));
    // The media place does not depend on the node's parts, so it is where it would be on a full
    // node.
    EXPECT_EQ(Str(pRow->Areas().media), Str((RECT{152, 8, 168, 24})));
    // Without a flag to set, nothing is laid out and the flag stays as it was.
    EXPECT_EQ(pRow->SetLayoutEvent(nullptr), S_OK);
    // A row that was never attached to a node. Its layout leaves the flag FALSE, a move is an
    // invalid argument, and attaching null fails; none of these calls may need a node to exist.
    CJMComPtr<com::CComObjectNoLock<CDiscMemListNodeUILogic>> spLoose;
    com::MakeObject(spLoose);
    BOOL bHandled = FALSE;
    spLoose->SetLayoutEvent(&bHandled);
    EXPECT_FALSE(bHandled);
    EXPECT_EQ(spLoose->SetMouseMoveEvent(&bHandled), E_INVALIDARG);
    EXPECT_EQ(spLoose->AttachNodeElement(nullptr), E_FAIL);
}

TEST_F(MemListNodeRowTest, HitAreasAndTooltips) {
    struct Case {
        const char* name;
        DWORD flags;
        BYTE micOff;
        BOOL right;
        // A pointer to a member of the areas, because the rectangle itself is known just after the
        // layout of the case's own row.
        RECT MemListRowAreas::*at;
        DWORD area;
        // Null means that the text is not checked, while an empty string demands that the tooltip
        // is empty.
        const wchar_t* tooltip;
    };
    // The audio place and the button are the same rectangle. What is found there depends on the
    // right: without it blocked or speaking, with it the open or closed microphone.
    const Case cases[] = {
        {"absent member on its text", 0, 0, TRUE, &MemListRowAreas::absent, area::kAbsent, L""},
        {"absent member beside its text", 0, 0, TRUE, &MemListRowAreas::avatar, area::kNone, nullptr},
        {"sharing member's icon", 0x009, 0, FALSE, &MemListRowAreas::media, area::kScreenShare,
         L"Conference_ListCtrl_ScreenShare"},
        {"sharing with video too", 0x00D, 0, FALSE, &MemListRowAreas::media, area::kScreenShare,
         L"Conference_ListCtrl_ScreenShare"},
        {"video member's icon", 0x005, 0, FALSE, &MemListRowAreas::media, area::kCamera, L"Conference_ListCtrl_OpenCamera"},
        {"audio only has no media icon", 0x001, 0, FALSE, &MemListRowAreas::media, area::kNone, nullptr},
        {"blocked wins over speaking", 0x013, 0, FALSE, &MemListRowAreas::audio, area::kBlocked, L"IDS_AUDIO_IN_BLACKLIST"},
        {"speaking", 0x003, 0, FALSE, &MemListRowAreas::audio, area::kSpeaking, L"Folio_ScreenShare_SoundTips"},
        {"right holder on an open microphone", 0x003, 0, TRUE, &MemListRowAreas::button, area::kMicOpen,
         L"Conference_ListCtrl_Changkong_Disable_Mic"},
        {"right holder on a closed microphone", 0x003, 1, TRUE, &MemListRowAreas::button, area::kMicClosed,
         L"Conference_ListCtrl_Changkong_Enable_Mic"},
        {"on the name", 0x00F, 0, TRUE, &MemListRowAreas::name, area::kNone, nullptr},
    };
    for (EKind kind : {EKind::Discussion, EKind::Group}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (kind == EKind::Group ? " (group)" : " (discussion)"));
            CMemListNodeRow* pRow = NewRow(kind);
            pRow->SetCangkongRightImpl(c.right);
            Feed(pRow, c.flags, c.micOff);
            PointAt(pRow->Areas().*c.at);
            BOOL bHandled = FALSE;
            EXPECT_EQ(pRow->SetMouseMoveEvent(&bHandled), S_OK);
            EXPECT_EQ(State().tipArea, c.area);
            // A move is handled exactly when it hits an area, so that the list can still react to
            // the rest of the row.
            EXPECT_EQ(bHandled, c.area != area::kNone ? TRUE : FALSE);
            if (c.tooltip != nullptr) {
                EXPECT_EQ(State().tipText, c.tooltip);
            }
            // The button counts as hovered just for the two microphone areas. Blocked and speaking
            // lie in the same place but are icons to look at.
            EXPECT_EQ(pRow->IsHoverButton(), c.area == area::kMicOpen || c.area == area::kMicClosed ? TRUE : FALSE);
        }
    }
}

TEST_F(MemListNodeRowTest, TooltipFollowsTheMemberAndThePointer) {
    for (EKind kind : {EKind::Discussion, EKind::Group}) {
        SCOPED_TRACE(kind == EKind::Group ? "group" : "discussion");
        CMemListNodeRow* pRow = NewRow(kind);
        Feed(pRow, 0x005);
        PointAt(pRow->Areas().media);
        BOOL bHandled = FALSE;
        pRow->SetMouseMoveEvent(&bHandled);
        EXPECT_EQ(State().tipText, L"Conference_ListCtrl_OpenCamera");
        // The member switches from video to sharing: the next move replaces the tooltip.
        Feed(pRow, 0x009);
        // The pointer has not moved. The row has to compare the kind of area and not just the
        // position, or the video tooltip would stay on a sharing member.
        pRow->SetMouseMoveEvent(&bHandled);
        EXPECT_EQ(State().tipArea, area::kScreenShare);
        EXPECT_EQ(State().tipText, L"Conference_ListCtrl_ScreenShare");
        // The same area again changes nothing and is handled.
        pRow->SetMouseMoveEvent(&bHandled);
        EXPECT_TRUE(bHandled);
        // Off every area: the discussion row clears the tooltip and leaves the move to the
        // list, the group row keeps it.
        PointAt(pRow->Areas().name);
        // Starts as TRUE so that the FALSE of the discussion row must have been written by it. For
        // the group row TRUE also fits a flag that was left alone.
        bHandled = TRUE;
        pRow->SetMouseMoveEvent(&bHandled);
        if (kind == EKind::Discussion) {
            EXPECT_EQ(State().tipArea, area::kNone);
            EXPECT_EQ(State().tipText, L"");
            EXPECT_FALSE(bHandled);
        } else {
            EXPECT_EQ(State().tipArea, area::kScreenShare);
            EXPECT_EQ(State().tipText, L"Conference_ListCtrl_ScreenShare");
            EXPECT_TRUE(bHandled);
        }
    }
}

TEST_F(MemListNodeRowTest, ClicksOnTheMicrophoneButton) {
    struct Case {
        const char* name;
        EKind kind;
        BOOL right;
        DWORD flags;
        BYTE micOff;
        bool onButton;
        bool noisy;
        ULONGLONG uin;
        BYTE nodeKind;
        std::vector<std::wstring> reports;
        std::vector<std::pair<ULONGLONG, DWORD>> clicks;
    };
    // A closed microphone gives event 1 and an open one event 2. Noise adds two reports when the
    // microphone is turned off, but not for the user's own. A group passes on 32 bits of the
    // account, so 0x100000000 + kMember arrives as kMember, and a phone row arrives as 0, which
    // the manager ignores.
    const Case cases[] = {
        {"closed microphone: enable", EKind::Discussion, TRUE, 0x001, 1, true, false, kMember, 1, {L"0X8005C30"},
         {{kMember, 1}}},
        {"open microphone: disable", EKind::Discussion, TRUE, 0x003, 0, true, false, kMember, 1, {L"0X8005C31"},
         {{kMember, 2}}},
        {"another member's noisy microphone", EKind::Discussion, TRUE, 0x003, 0, true, true, kMember, 1,
         {L"0X8005C31", L"0X8005E04", L"0X800633A"}, {{kMember, 2}}},
        {"the own noisy microphone", EKind::Discussion, TRUE, 0x003, 0, true, true, kSelf, 1, {L"0X8005C31"},
         {{kSelf, 2}}},
        {"without the right", EKind::Discussion, FALSE, 0x003, 0, true, false, kMember, 1, {}, {}},
        {"beside the button", EKind::Discussion, TRUE, 0x003, 0, false, false, kMember, 1, {}, {}},
        {"an absent member shows no button", EKind::Discussion, TRUE, 0, 0, true, false, kMember, 1, {}, {}},
        {"group: enable", EKind::Group, TRUE, 0x001, 1, true, false, kMember, 1, {L"0X8005C2B"}, {{kMember, 1}}},
        {"group: noisy disable", EKind::Group, TRUE, 0x001, 0, true, true, kMember, 1,
         {L"0X8005C2C", L"0X8005E04", L"0X800633A"}, {{kMember, 2}}},
        {"group: the low half of an account", EKind::Group, TRUE, 0x001, 0, true, false, 0x100000000ull + kMember, 1,
         {L"0X8005C2C"}, {{kMember, 2}}},
        {"group: a phone row names no account", EKind::Group, TRUE, 0x001, 0, true, false, kPhone, 2,
         {L"0X8005C2C"}, {{0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both recorders are shared by the cases, so they are emptied before the row is made.
        m_reports->reports.clear();
        m_clicks->clicks.clear();
        CMemListNodeRow* pRow = NewRow(c.kind, FullNode(c.uin, c.nodeKind));
        pRow->SetCangkongRightImpl(c.right);
        Feed(pRow, c.flags, c.micOff, node::kUpdatePushed, c.uin);
        // A group row compares accounts by their low 32 bits, so the noise is reported with the
        // shortened number.
        if (c.noisy) pRow->OnMicNoisyEvent(c.kind == EKind::Group ? static_cast<DWORD>(c.uin) : c.uin, TRUE, 100);
        PointAt(c.onButton ? pRow->Areas().button : pRow->Areas().media);
        // Starts as TRUE, so a click that hits nothing has to set it to FALSE itself for the list
        // to take over.
        BOOL bHandled = TRUE;
        // No move comes before the click. The row has to look up the pointer's place itself, not
        // rely on an earlier hover.
        EXPECT_EQ(pRow->SetClickEvent(&bHandled), S_OK);
        EXPECT_EQ(bHandled, c.reports.empty() ? FALSE : TRUE);
        EXPECT_EQ(m_reports->reports, c.reports);
        EXPECT_EQ(m_clicks->clicks, c.clicks);
        // The row waits for the node data to change its mode.
        EXPECT_EQ(pRow->CurrentMicId(), c.micOff != 0 ? 1 : 2);
    }
}

TEST_F(MemListNodeRowTest, NodeDataTurnsTheMicrophoneMode) {
    struct Step {
        BYTE micOff;
        BYTE updateType;
        DWORD flags;
        // 1 stands for a closed microphone, 2 for an open one.
        int micId;
        bool repaint;
    };
    struct Case {
        const char* name;
        EKind kind;
        std::vector<Step> steps;
    };
    // A repaint follows when the mode or the flags change, and not for equal data. The discussion
    // turns its mode for update type 0 too. In the group's first step type 0 leaves the mode at 2,
    // yet the flags go from 0 to 0x001 and so it repaints. Its fourth step, type 3 with equal
    // flags, changes nothing at all.
    const Case cases[] = {
        {"discussion", EKind::Discussion,
         {{1, 1, 0x001, 1, true}, {1, 1, 0x001, 1, false}, {0, 0, 0x001, 2, true}, {0, 2, 0x003, 2, true}}},
        {"group: only pushes and answers turn it", EKind::Group,
         {{1, 0, 0x001, 2, true}, {1, 1, 0x001, 1, true}, {1, 2, 0x001, 1, false}, {0, 3, 0x001, 1, false},
          {0, 2, 0x001, 2, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemListNodeRow* pRow = NewRow(c.kind);
        // A new row takes the microphone as open until node data says otherwise.
        EXPECT_EQ(pRow->CurrentMicId(), 2);
        for (const Step& s : c.steps) {
            // Read before each step, because the attachment and earlier steps have already counted
            // repaints on this node.
            const int before = State().repaints;
            Feed(pRow, s.flags, s.micOff, s.updateType);
            EXPECT_EQ(pRow->CurrentMicId(), s.micId);
            EXPECT_EQ(pRow->Flags(), s.flags);
            EXPECT_EQ(State().repaints > before, s.repaint);
        }
        EXPECT_EQ(pRow->SetExtData(nullptr), E_INVALIDARG);
    }
}

TEST_F(MemListNodeRowTest, NoiseLabelLastsSixSecondsAfterTheLastReport) {
    struct Case {
        const char* name;
        DWORD noiseAt;
        std::vector<std::pair<DWORD, BOOL>> refreshes;  // seconds, still noisy after it
    };
    // The label goes as soon as the difference reaches 6. From 1000, a refresh at 1005 keeps it
    // (5) and one at 1006 or 1010 ends it. The last case needs unsigned arithmetic: from
    // 0xFFFFFFFE to 3 the difference is 5, and to 4 it is 6.
    const Case cases[] = {
        {"refreshes at +5 and +10", 1000, {{1005, TRUE}, {1010, FALSE}}},
        {"exactly six", 1000, {{1006, FALSE}}},
        {"across the counter's wrap", 0xFFFFFFFEu, {{3, TRUE}, {4, FALSE}}},
    };
    for (EKind kind : {EKind::Discussion, EKind::Group}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            CMemListNodeRow* pRow = NewRow(kind);
            pRow->OnMicNoisyEvent(kStranger, TRUE, c.noiseAt);
            EXPECT_FALSE(pRow->IsNoisy()) << "another member's noise";
            pRow->OnMicNoisyEvent(kMember, TRUE, c.noiseAt);
            EXPECT_TRUE(pRow->IsNoisy());
            for (const auto& [at, noisy] : c.refreshes) {
                // A refresh just compares the time. It does not count as a new report, so it does
                // not extend the label's life.
                pRow->OnMicNoisyEventRefresh(at);
                EXPECT_EQ(pRow->IsNoisy(), noisy) << at;
            }
        }
    }
    CMemListNodeRow* pRow = NewRow(EKind::Discussion);
    pRow->OnMicNoisyEvent(kMember, TRUE, 10);
    // Ends the noise at once, without regard to the time.
    pRow->ResetMicNoisyImpl();
    EXPECT_FALSE(pRow->IsNoisy());
}

TEST_F(MemListNodeRowTest, RightChangesRepaintTheDiscussionRowOnly) {
    CMemListNodeRow* pDisc = NewRow(EKind::Discussion);
    const int before = State().repaints;
    pDisc->SetCangkongRightImpl(TRUE);
    // Setting the same value again must not repaint; the two calls add one repaint together.
    pDisc->SetCangkongRightImpl(TRUE);
    EXPECT_EQ(State().repaints, before + 1);
    EXPECT_TRUE(HasLog(L"ChangkongLog CDiscMemListNodeUILogic::SetCangkongRight", L"old[0],new[1]"));
    CMemListNodeRow* pGroup = NewRow(EKind::Group);
    pGroup->SetCangkongRightImpl(TRUE);
    EXPECT_TRUE(pGroup->HasRight());
    // The node is a new one, so its count starts at 0 and no earlier value is needed. The group
    // row has taken the right without a repaint.
    EXPECT_EQ(State().repaints, 0);
}

TEST_F(MemListNodeRowTest, EnterAndLeave) {
    for (EKind kind : {EKind::Discussion, EKind::Group}) {
        // Both kinds run in one test. Without this the log line of the discussion row would still
        // be found in the group's round.
        ClearLogs();
        CMemListNodeRow* pRow = NewRow(kind);
        BOOL bHandled = TRUE;
        pRow->SetMouseEnterEvent(&bHandled);
        EXPECT_TRUE(pRow->IsHover());
        EXPECT_FALSE(bHandled);
        // Both events accept a missing flag; the hover still has to change.
        pRow->SetMouseLeaveEvent(nullptr);
        EXPECT_FALSE(pRow->IsHover());
        // One repaint for the enter and one for the leave.
        EXPECT_EQ(State().repaints, 2);
        EXPECT_EQ(HasLog(L"ChangkongLog ", L"CDiscMemListNodeUILogic::SetMouseEnterEvent"), kind == EKind::Discussion);
    }
}

TEST_F(MemListNodeRowTest, MeetingControlEventsReachAnAttachedRow) {
    StartLogic();  // a group logic
    for (EKind kind : {EKind::Discussion, EKind::Group}) {
        SCOPED_TRACE(kind == EKind::Group ? "group" : "discussion");
        CMemListNodeRow* pRow = nullptr;
        // The interface both kinds share for the sink, the logic and the noise reset, so the steps
        // after it need no distinction.
        CJMComPtr<IGroupDiscussItemEvent> spSetters;
        if (kind == EKind::Discussion) {
            com::MakeObject(m_disc);
            pRow = m_disc.p();
            spSetters = m_disc.p();
        } else {
            com::MakeObject(m_group);
            pRow = m_group.p();
            spSetters = m_group.p();
        }
        EXPECT_EQ(spSetters->SetMouseClickSink(m_clicks), TRUE);
        // NewRow is not used because it knows nothing of a logic. The row gets its logic first,
        // and the node is attached afterwards.
        spSetters->AttachChangkongLogic(m_logic);
        m_node = zk::sim::NewMemListNode(FullNode());
        pRow->AttachNodeElement(m_node);
        // Another member's noise from the engine's thread.
        std::thread engine([&] { w.noisySink->OnS2CMicNoisy(kMember, 0x101); });
        // The thread uses the test's variables by reference, so it has to end before they change.
        engine.join();
        // The report came from another thread and reaches the row through work queued for this
        // one. Without running that work the row would not know about the noise yet.
        RunUntilIdle();
        EXPECT_TRUE(pRow->IsNoisy());
        // The right from the logic's event: the discussion row follows, the group row waits
        // for its manager.
        m_logic->SetChangkongAdminState(TRUE);
        // Takes the right back when the discussion row has it, so that the check after detaching
        // starts without the right.
        EXPECT_EQ(pRow->HasRight(), kind == EKind::Discussion ? TRUE : FALSE);
        // Back to FALSE while the row still listens. A right left over from here would make the
        // check after the detachment meaningless.
        m_logic->SetChangkongAdminState(FALSE);
        // Detached, the row hears nothing more and the node forgets it.
        spSetters->ResetMicNoisy();
        CJMComPtr<IZKMemListNodeElement> spOut;
        // The node is handed back to the caller, and the row also clears itself from the node, so
        // neither keeps pointing to the other.
        EXPECT_EQ(pRow->DetachNodeElement(&spOut), S_OK);
        EXPECT_EQ(spOut.p(), m_node.p());
        EXPECT_EQ(State().uiLogicCleared, 1);
        m_logic->SetChangkongAdminState(TRUE);
        EXPECT_FALSE(pRow->HasRight());
        // The logic is shared by both rounds; the group row must meet it in the same state as the
        // discussion row did.
        m_logic->SetChangkongAdminState(FALSE);
    }
}

}  // namespace
}  // namespace folio::test::changkong
