/*
 * Keeps a simulated member list for each pair of extension point and discussion or group number,
 * all held in one static World. Sync is the centre: it adds the room's members, asks the
 * registered extension for row logic, data and weights, then sorts, places and paints the nodes.
 * Pushes enter through TakeMemberRowPush into a queue, and Guarded drains it once no list is being
 * driven. The scenario steps parse their fields first and act later in a stored lambda, which
 * finds the member's row, sends it events or compares what it painted. Node pointers and
 * references hold only until the node vector grows or is sorted.
 */
#include "MemberRows.h"

#include <algorithm>
#include <deque>
#include <cstdint>
#include <map>
#include <optional>

#include "ConfDiscMemListNode.h"
#include "ConfMemberList.h"
#include "HostCore.h"
#include "IMemListNodeUILogic.h"
#include "JsonObject.h"
#include "RoomServer.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "keelson/ContactUtil.h"
#include "vovido/DiscSidebarExt.h"
#include "win/CursorSim.h"
#include "zk/ElementExt.h"
#include "zk/MemListNodeSim.h"
#include "zk/ZKTexture.h"
#include "calyx/ShareResPoolSim.h"
#include "com/ComObject.h"
#include "tessel/sim.h"

namespace host {

namespace {

namespace node = ConfDiscMemListNode;

constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr LONG kRowWidth = 200;
constexpr LONG kRowHeight = 32;
// Where the lists' first rows lie on the screen.
constexpr LONG kListX = 1000;
constexpr LONG kListY = 100;

// One member's entry in a list, and the sole owner of its canvas. Copying is deleted because two
// copies would both delete the same canvas; vector growth and the sort in Sync rely on the moves
// instead.
struct Node {
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // The default member initializers run before the body, so hCanvas is null here and the swap
    // leaves the source with null.
    Node(Node&& o) noexcept { *this = std::move(o); }
    Node& operator=(Node&& o) noexcept {
        u64Uin = o.u64Uin;
        cKind = o.cKind;
        order = o.order;
        spElement = std::move(o.spElement);
        spRow = std::move(o.spRow);
        spData = std::move(o.spData);
        weight = o.weight;
        // Swapped, not copied: the canvas this node held passes to the source, whose destructor or
        // next use frees it, and no handle ends up with two owners.
        std::swap(hCanvas, o.hCanvas);
        return *this;
    }
    ~Node() { Tessel::DeleteCanvas(hCanvas); }

    ULONGLONG u64Uin = 0;
    BYTE cKind = node::kKindAccount;
    std::size_t order = 0;  // when it came, for equal weights
    CJMComPtr<IZKMemListNodeElement> spElement;
    CJMComPtr<IMemListNodeUILogic> spRow;
    CJMComPtr<IJMData> spData;  // the last node data
    // Empty when the extension gave no weight. Sorting counts that as 0, while the expectation
    // step reports "none" and matches it with -1.
    std::optional<INT> weight;
    HGCANVAS hCanvas = nullptr;  // the row's last painting
};

struct List;

// The list element's painter: each row's last painting, one under the other, as the list shows
// them.
class CRowsPainter : public com::CComObjectRootEx, public IZKMessageListener {
public:
    // A raw back pointer. It stays good because lists live in a deque, where appending leaves
    // existing elements in place, and because PaintRowsOn clears it before a list goes away.
    FOLIO_COM_MAP(CRowsPainter, IZKMessageListener)
    const List* pList = nullptr;  // cleared when the list forgets its element
    HRESULT STDMETHODCALLTYPE OnMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) override;
};

// The point and dwUin together are the key by which ListOf finds a list. A list may run without an
// element; its rows are then still laid out and painted on their own canvases.
struct List {
    GUID point{};
    DWORD dwUin = 0;
    CJMComPtr<IZKElement> spElement;  // the "memberlist" element, where one is known
    CJMComPtr<com::CComObjectNoLock<CRowsPainter>> spPainter;  // listening on spElement
    std::vector<Node> nodes;          // in the list's order
    std::size_t nextOrder = 0;
};

// Answers paint messages alone and copies the canvases LayOutAndPaint made earlier, so painting
// the element asks nothing of the rows. The message counts as handled once at least one row was
// drawn.
HRESULT CRowsPainter::OnMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    if (pMsg == nullptr || pMsg->dwMsg != ZKMsg_Paint || pList == nullptr) return S_OK;
    for (std::size_t i = 0; i < pList->nodes.size(); ++i) {
        const Node& n = pList->nodes[i];
        if (!tessel::sim::IsCanvas(n.hCanvas)) continue;
        HGTEXTURE hRow = Tessel::GetTexture(n.hCanvas);
        // The place comes from the index, so a row skipped for lack of a canvas still leaves its
        // gap: index 2 covers 64 to 96 whether or not row 1 was drawn.
        const LONG top = static_cast<LONG>(i) * kRowHeight;
        const RECT at{0, top, kRowWidth, top + kRowHeight};
        Tessel::DrawTexture(pMsg->hCanvas, hRow, &at, nullptr, Tessel::kDrawBlend);
        Tessel::ReleaseTexture(hRow);
        if (pbHandled != nullptr) *pbHandled = TRUE;
    }
    return S_OK;
}

// The list paints its rows on `pElement` from now on (and no longer on the element it had).
void PaintRowsOn(List& list, IZKElement* pElement) {
    // Without this return a repeated call for the same element would tear down a working painter
    // and build it again.
    if (list.spElement.p() == pElement) return;
    if (list.spPainter) {
        // Cut the back pointer before letting go, so a painter that something else still
        // references draws nothing and does not reach into the list.
        list.spPainter->pList = nullptr;
        if (auto spMessages = com::QueryTo<IZKMessageSupporter>(list.spElement.p()))
            spMessages->RemoveMessageListener(list.spPainter);
        list.spPainter = nullptr;
    }
    list.spElement = pElement;
    auto spMessages = com::QueryTo<IZKMessageSupporter>(pElement);
    // On failure the list keeps the new element without a painter: Sync still sizes it, but the
    // rows do not appear on it.
    if (!spMessages || FAILED(com::MakeObject(list.spPainter))) return;
    list.spPainter->pList = &list;
    spMessages->AddMessageListener(list.spPainter);
}

struct World {
    // A deque because painters and callers keep pointers to lists while ListOf appends new ones; a
    // vector would move the lists when it grows.
    std::deque<List> lists;
    ULONGLONG u64Pointed = 0;  // the member whose row the pointer is over
    // A push that comes while a list asks or drives its rows waits until it is done.
    bool bBusy = false;
    // Oldest first. TakeMemberRowPush appends at the back and Guarded takes from the front.
    std::vector<UpdateItemRecord> pending;
};

World& Rows() {
    static World world;
    return world;
}

bool IsDiscussionPoint(REFGUID point) { return point == kDiscMemListExtPoint; }
bool IsListPoint(REFGUID point) {
    return IsDiscussionPoint(point) || point == kGroupChatMemListExtPoint || point == kIndWndMemListModeId;
}
LPCSTR MatchKey(REFGUID point) { return IsDiscussionPoint(point) ? node::kDiscUin : node::kGroupId; }

// Finds the list or makes an empty one, so a caller must reject foreign points and a zero number
// beforehand. The returned reference survives later additions.
List& ListOf(REFGUID point, DWORD dwUin) {
    for (List& list : Rows().lists)
        if (list.point == point && list.dwUin == dwUin) return list;
    Rows().lists.push_back(List{point, dwUin, nullptr, nullptr, {}, 0});
    return Rows().lists.back();
}

// The element extension registered at the list's point with its match data, and its item id.
CJMComPtr<IZKElementExt> ExtensionOf(CHostCore& core, const List& list, GUID* pItem) {
    // The first registration that has match data, carries this list's number and offers the
    // element interface wins. pItem is written just in that case, so callers start it as an empty
    // GUID.
    for (const RegistrationInfo& r : core.Registrations(list.point)) {
        DWORD dwMatch = 0;
        if (!r.match || FAILED(r.match->GetDWord(MatchKey(list.point), &dwMatch)) || dwMatch != list.dwUin) continue;
        CJMComPtr<IZKElementExt> spExt = com::QueryTo<IZKElementExt>(r.listener.p());
        if (!spExt) continue;
        *pItem = r.key;
        return spExt;
    }
    return nullptr;
}

// Folds a missing extension and a failed call into one null result, so callers need a single test.
// Output left behind by a failed call is dropped too.
CJMComPtr<IJMData> Ask(IZKElementExt* pExt, REFGUID item, LPCWSTR pszMethod, IJMData* pIn) {
    CJMComPtr<IJMData> spOut;
    CJMBSTR bsMethod(pszMethod);
    if (pExt == nullptr || FAILED(pExt->GetProperties(item, bsMethod, pIn, &spOut))) spOut = nullptr;
    return spOut;
}

// The question bag of one node in the list's own keys.
CJMComPtr<IJMData> NodeQuery(const List& list, const Node& n) {
    CJMComPtr<IJMData> sp = Util::Data::NewData();
    if (!sp) return sp;
    // The two kinds of list use one key differently: kNodeUin carries the member's number in a
    // discussion list but the node's kind in a group list. ApplyPush reads pushes by the same
    // rule, so both places must change together.
    if (IsDiscussionPoint(list.point)) {
        sp->SetUInt64(node::kNodeUin, n.u64Uin);
        sp->SetUInt64(node::kNodeFlag, n.cKind);
    } else {
        sp->SetUInt64(node::kUin, n.u64Uin);
        sp->SetUInt64(node::kNodeUin, n.cKind);
    }
    return sp;
}

// A node of the list at place `index`: avatar, badge, the account as its name, and in a group
// list the leading picture.
zk::sim::MemListNodeShape SpecOf(const List& list, const Node& n, LONG index) {
    zk::sim::MemListNodeShape shape;
    shape.rect = RECT{0, 0, kRowWidth, kRowHeight};
    // Rows stack downwards from the list's origin: index 2 lies at y = 100 + 2 * 32 = 164.
    // ParsePointer computes the cursor position from the same constants.
    shape.origin = POINT{kListX, kListY + index * kRowHeight};
    shape.head.present = true;
    shape.head.size = SIZE{kRowHeight - 2, kRowHeight - 2};
    shape.head.path = L"head\\" + std::to_wstring(n.u64Uin) + L".png";
    shape.badge.present = true;
    shape.badge.size = SIZE{10, 10};
    shape.name.present = true;
    shape.name.text = std::to_wstring(n.u64Uin);
    shape.lead.present = !IsDiscussionPoint(list.point);
    shape.lead.size = shape.head.size;
    shape.u64Uin = n.u64Uin;
    shape.cKind = n.cKind;
    return shape;
}

// Looks a member up by number alone; cKind matters only when the node is new, and an existing node
// keeps the kind it has. Adding a node may reallocate the vector, which ends the life of earlier
// node references.
Node& NodeOf(List& list, ULONGLONG u64Uin, BYTE cKind) {
    for (Node& n : list.nodes)
        if (n.u64Uin == u64Uin) return n;
    Node n;
    n.u64Uin = u64Uin;
    n.cKind = cKind;
    n.order = list.nextOrder++;
    // SpecOf reads the number and the kind, so both are set before this. The size before the push
    // is the index the node is about to get.
    n.spElement = zk::sim::NewMemListNode(SpecOf(list, n, static_cast<LONG>(list.nodes.size())));
    list.nodes.push_back(std::move(n));
    return list.nodes.back();
}

// Each node's place on the screen follows its place in the list.
void PlaceNodes(List& list) {
    for (std::size_t i = 0; i < list.nodes.size(); ++i)
        zk::sim::SetMemListNodeSpec(list.nodes[i].spElement, SpecOf(list, list.nodes[i], static_cast<LONG>(i)));
}

// Lays the row out and paints it onto a canvas of its own.
void LayOutAndPaint(Node& n) {
    // A node without row logic keeps its canvas handle as it is, which is null if it was never
    // painted; painters and checks skip such nodes.
    if (!n.spRow) return;
    BOOL bHandled = FALSE;
    n.spRow->SetLayoutEvent(&bHandled);
    // Each painting starts on a new canvas, so nothing of the previous one shows through where the
    // row now draws less.
    Tessel::DeleteCanvas(n.hCanvas);
    n.hCanvas = Tessel::CreateCanvas(kRowWidth, kRowHeight, 0);
    // DrawsOf reads the draws recorded for this canvas, so the record is emptied before the row
    // paints.
    zk::sim::ClearCanvasDraws(n.hCanvas);
    bHandled = FALSE;
    n.spRow->SetPaintEvent(n.hCanvas, &bHandled);
}

// What a row's painting shows, left to right: the parts and texts it drew, the pool's
// pictures and the avatar found by their colours.
std::vector<std::string> DrawsOf(const Node& n) {
    // A drawn thing and where it lies; the left edge alone decides the order in the result.
    struct Box {
        std::string what;
        RECT rc;
    };
    std::vector<Box> boxes;
    for (const zk::sim::CanvasDraw& d : zk::sim::CanvasDrawsOf(n.hCanvas)) boxes.push_back({hearth::WideToUtf8(d.what), d.rc});
    // Indexed by the texture id given to ShareResColor, so the order of these names has to follow
    // the ids.
    static const char* const kPictures[kShareResTextureCount] = {
        "speaking", "silent", "video", "screen share", "audio blocked", "mic on", "mic off", "mic off hovered",
        "mic off pressed", "mic on hovered", "mic on pressed"};
    auto find = [&](DWORD dwColor, const std::string& what) {
        // The box starts inside out, left at 200 and right at -1, so it becomes valid only if a
        // pixel matched. Matches from x = 160 to 175 give left 160 and right 176, the right and
        // bottom edges being exclusive. Separate spots of one colour merge into a single box.
        RECT rc{kRowWidth, kRowHeight, -1, -1};
        for (LONG y = 0; y < kRowHeight; ++y)
            for (LONG x = 0; x < kRowWidth; ++x)
                if (tessel::sim::CanvasPixel(n.hCanvas, x, y) == dwColor) {
                    rc.left = std::min(rc.left, x);
                    rc.top = std::min(rc.top, y);
                    rc.right = std::max(rc.right, x + 1);
                    rc.bottom = std::max(rc.bottom, y + 1);
                }
        if (rc.right > rc.left) boxes.push_back({what, rc});
    };
    for (UINT id = 0; id < kShareResTextureCount; ++id) find(calyx::sim::ShareResColor(id), kPictures[id]);
    find(zk::sim::kColorHead, "avatar");
    // Stable, so things with the same left edge keep the order they were added in: recorded draws,
    // then pictures by id, then the avatar.
    std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.rc.left < b.rc.left; });
    std::vector<std::string> out;
    // A recorded draw named "head" is left out, since the avatar is reported from its colour
    // instead; keeping both would list it twice.
    for (const Box& b : boxes)
        if (b.what != "head") out.push_back(b.what);
    return out;
}

// Null leaves the previous data in place, so an extension that gives no answer does not blank a
// row. Without row logic the data is merely stored on the node.
void Feed(Node& n, IJMData* pData) {
    if (pData == nullptr) return;
    n.spData = pData;
    if (n.spRow) n.spRow->SetExtData(pData);
}

// Asks the extension what the list needs: a row for each node without one, each node's data
// and weight, then sorts.
void Sync(CHostCore& core, List& list) {
    // Nodes are added here and not removed: a member who has left the room keeps the row until
    // ForgetMemberRows.
    if (auto spServers = CRoomServer::Current())
        for (ULONGLONG u64Uin : spServers->Members()) NodeOf(list, u64Uin, node::kKindAccount);
    GUID item{};
    CJMComPtr<IZKElementExt> spExt = ExtensionOf(core, list, &item);
    // With no extension registered the nodes stay as they are, unsorted and unpainted; a later
    // call picks them up.
    if (!spExt) return;
    for (Node& n : list.nodes) {
        // Row logic is asked for once per node and then kept. If the answer was missing or of
        // another type, spRow stays null and the next call asks again.
        if (!n.spRow) {
            CJMComPtr<IJMData> spOut = Ask(spExt, item, node::kMethodGetUILogic, nullptr);
            CJMComPtr<IUnknown> spUnknown;
            if (spOut && SUCCEEDED(spOut->GetPtr(node::kUILogic, &spUnknown)) && spUnknown) {
                n.spRow = com::QueryTo<IMemListNodeUILogic>(spUnknown.p());
                // The row gets its element before Feed hands it data further down, so it can act
                // on the data at once.
                if (n.spRow) n.spRow->AttachNodeElement(n.spElement);
            }
        }
        CJMComPtr<IJMData> spQuery = NodeQuery(list, n);
        // The discussion list asks the node data; the group list any other name for the flags.
        Feed(n, Ask(spExt, item, IsDiscussionPoint(list.point) ? node::kMethodDefault : L"flags", spQuery));
        INT nWeight = 0;
        CJMComPtr<IJMData> spWeight = Ask(spExt, item, node::kMethodGetWeight, spQuery);
        // A failed weight question clears an earlier weight instead of keeping it, so the order
        // reflects the latest answers.
        n.weight = spWeight && SUCCEEDED(spWeight->GetInt(node::kWeight, &nWeight)) ? std::optional<INT>(nWeight)
                                                                                  : std::nullopt;
    }
    // Heavier nodes come first, and equal weights fall back to arrival order. Weights 5, none, 0
    // and 7, in that order of arrival, become 7, 5, none, 0, because none counts as 0 and came
    // before the real 0.
    std::stable_sort(list.nodes.begin(), list.nodes.end(), [](const Node& a, const Node& b) {
        const INT wa = a.weight.value_or(0), wb = b.weight.value_or(0);
        return wa != wb ? wa > wb : a.order < b.order;
    });
    // Must follow the sort, since a node's place on the screen is derived from its index; painting
    // comes last, when data and place are settled.
    PlaceNodes(list);
    for (Node& n : list.nodes) LayOutAndPaint(n);
    // The list is as large as its rows.
    if (list.spElement)
        list.spElement->SetSize(kRowWidth, static_cast<LONG>(list.nodes.size()) * kRowHeight);
}

// A null bag reads as 0, which Guarded takes to mean that a push names no list.
DWORD DWordOf(IJMData* pData, LPCSTR pszKey) {
    DWORD dw = 0;
    if (pData != nullptr) pData->GetDWord(pszKey, &dw);
    return dw;
}
ULONGLONG UInt64Of(IJMData* pData, LPCSTR pszKey) {
    ULONGLONG u = 0;
    if (pData != nullptr) pData->GetUInt64(pszKey, &u);
    return u;
}

// A "default" push with data updates one member, a refresh push offers each row back to the
// extension, and other targets simply resync. A "default" push without data also falls through to
// the resync at the end.
void ApplyPush(CHostCore& core, List& list, const UpdateItemRecord& record) {
    if (record.target == node::kTargetDefault && record.data) {
        const bool bDisc = IsDiscussionPoint(list.point);
        const ULONGLONG u64Uin = UInt64Of(record.data, bDisc ? node::kNodeUin : node::kUin);
        // Just the low byte counts, so 0x102 reads as 2. A zero kind becomes the account kind.
        const BYTE cKind = static_cast<BYTE>(UInt64Of(record.data, bDisc ? node::kNodeFlag : node::kNodeUin));
        Node& n = NodeOf(list, u64Uin, cKind != 0 ? cKind : node::kKindAccount);
        Feed(n, record.data);
        // This may add nodes and sorts them, so n may refer to another member afterwards. It also
        // feeds the extension's own answer to the row, which is why the loop below finds the
        // member again by number and feeds the push once more.
        Sync(core, list);
        // The pushed data is the latest word on the member.
        for (Node& each : list.nodes)
            if (each.u64Uin == u64Uin) Feed(each, record.data);
        return;
    }
    if (record.target == node::kTargetRefreshUILogic) {
        GUID item{};
        CJMComPtr<IZKElementExt> spExt = ExtensionOf(core, list, &item);
        for (Node& n : list.nodes) {
            if (!n.spRow || !spExt) continue;
            CJMComPtr<IJMData> spIn = Util::Data::NewData();
            // The existing row is handed back for reuse and the reply is ignored; the Sync below
            // then fetches fresh data and repaints.
            spIn->SetPtr(node::kUiLogicReuse, n.spRow.p());
            Ask(spExt, item, node::kMethodRefreshUILogic, spIn);
        }
    }
    Sync(core, list);
}

// The member's row in a list whose extension is registered now.
Node* FindNode(CHostCore& core, ULONGLONG u64Uin, List** ppList = nullptr) {
    // Lists are searched in the order they were made, and one whose extension is no longer
    // registered is passed over even if it still has nodes. A returned node has row logic, so
    // callers use spRow without testing it.
    for (List& list : Rows().lists) {
        GUID item{};
        if (!ExtensionOf(core, list, &item)) continue;
        for (Node& n : list.nodes)
            if (n.u64Uin == u64Uin && n.spRow) {
                if (ppList != nullptr) *ppList = &list;
                return &n;
            }
    }
    return nullptr;
}

// A pointer event of a discussion row goes through the list's sidebar listener; a group row
// hears it itself.
void NodeEvent(const List& list, Node& n, DWORD dwCode, BOOL* pbHandled) {
    CJMComPtr<IUnknown> spUnknown;
    CJMComPtr<IYKDiscSidebarExt> spSidebar;
    // If the node data is missing or carries no usable sidebar listener, the event falls through
    // to the row itself, even in a discussion list.
    if (IsDiscussionPoint(list.point) && n.spData && SUCCEEDED(n.spData->GetPtr(node::kSidebarExt, &spUnknown)) &&
        (spSidebar = com::QueryTo<IYKDiscSidebarExt>(spUnknown.p()))) {
        tagExtMemberNodeCtrlEvt evt;
        evt.cNodeKind = n.cKind;
        evt.pUILogic = n.spRow;
        evt.dwEventCode = dwCode;
        spSidebar->OnExtMemberNodeCtrlEvt(&evt, pbHandled);
        return;
    }
    if (!n.spRow) return;
    if (dwCode == node::kEventMouseEnter) n.spRow->SetMouseEnterEvent(pbHandled);
    if (dwCode == node::kEventMouseLeave) n.spRow->SetMouseLeaveEvent(pbHandled);
    if (dwCode == node::kEventMouseMove) n.spRow->SetMouseMoveEvent(pbHandled);
}

// Runs `work` with pushes held back, then applies them in order.
template <class F>
void Guarded(CHostCore& core, F&& work) {
    // Only the outermost call drains the queue; a nested one runs its work and leaves the pushes
    // to the call around it.
    const bool bOuter = !Rows().bBusy;
    Rows().bBusy = true;
    work();
    if (!bOuter) return;
    // bBusy stays set during the draining, so a push caused by ApplyPush joins the queue instead
    // of nesting. If A and B wait and applying A brings C, the order is A, B, C.
    while (!Rows().pending.empty()) {
        // Copied out and erased first, because applying it can append to the queue and move its
        // elements.
        const UpdateItemRecord record = Rows().pending.front();
        Rows().pending.erase(Rows().pending.begin());
        const DWORD dwUin = DWordOf(record.data, MatchKey(record.point));
        // A push whose data lacks the number under its point's key cannot be assigned to a list
        // and is dropped.
        if (dwUin != 0) ApplyPush(core, ListOf(record.point, dwUin), record);
    }
    Rows().bBusy = false;
}

// A place of a row in its own coordinates.
std::optional<POINT> PlaceOf(const std::string& area) {
    const LONG mid = kRowHeight / 2;
    if (area == "media") return POINT{kRowWidth - 40, mid};
    if (area == "audio" || area == "button") return POINT{kRowWidth - 24, mid};
    if (area == "name") return POINT{80, mid};
    if (area == "avatar") return POINT{20, mid};
    if (area == "away") return POINT{kRowWidth - 14, mid};
    if (area == "outside") return POINT{-10, -10};
    return std::nullopt;
}

StepResult NoRow(ULONGLONG u64Uin) { return FailedStep("no member list shows a row of " + std::to_string(u64Uin)); }

void SyncAll(CHostCore& core) {
    // Guarded keeps a push from appending to the deque of lists during this loop, which would
    // invalidate its iterators.
    Guarded(core, [&] {
        for (List& list : Rows().lists) Sync(core, list);
    });
}

bool ParsePointer(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0;
    std::string area;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.String("area", area, true);
    if (!fields.Ok()) return false;
    const std::optional<POINT> place = PlaceOf(area);
    if (!place) return fields.Fail("area", "is one of media, audio, button, name, avatar, away, outside");
    step.description = "the pointer over " + std::to_string(uin) + "'s row (" + area + ")";
    // Captures by value, since the step runs after this function has returned and its locals are
    // gone.
    step.run = [=](StepContext& ctx) {
        SyncAll(ctx.core);
        List* pList = nullptr;
        Node* pNode = FindNode(ctx.core, uin, &pList);
        if (pNode == nullptr) return NoRow(uin);
        // The node's index in the vector is its row number, so pNode has to come from this same
        // pList; the sync above has already settled the order.
        const std::size_t index = static_cast<std::size_t>(pNode - pList->nodes.data());
        // Set before the events because they carry no position of their own. "media" on the row at
        // index 2 gives x = 1000 + 160 and y = 100 + 64 + 16, that is (1160, 180).
        win::sim::SetCursorPosition(kListX + place->x, kListY + static_cast<LONG>(index) * kRowHeight + place->y);
        // Leave and enter are sent just when the pointer changes members, leave first; a move
        // follows either way. If the old row can no longer be found, its leave is skipped.
        if (Rows().u64Pointed != uin) {
            List* pOldList = nullptr;
            BOOL bEvent = FALSE;
            if (Node* pOld = FindNode(ctx.core, Rows().u64Pointed, &pOldList))
                Guarded(ctx.core, [&] { NodeEvent(*pOldList, *pOld, node::kEventMouseLeave, &bEvent); });
            Rows().u64Pointed = uin;
            bEvent = FALSE;
            Guarded(ctx.core, [&] { NodeEvent(*pList, *pNode, node::kEventMouseEnter, &bEvent); });
        }
        BOOL bHandled = FALSE;
        Guarded(ctx.core, [&] { NodeEvent(*pList, *pNode, node::kEventMouseMove, &bHandled); });
        const zk::sim::MemListNodeState state = zk::sim::MemListNodeStateOf(pNode->spElement);
        StepResult r;
        r.message = "tooltip area " + std::to_string(state.tipArea) + " \"" + hearth::WideToUtf8(state.tipText) + "\"" +
                    (bHandled ? ", handled by the row" : "");
        ctx.timeline.Add("member row", std::to_string(uin) + ": pointer on " + area + ", " + r.message);
        return r;
    };
    return true;
}

// Unlike the pointer step this neither syncs nor moves the cursor, so the click lands wherever an
// earlier step left it. It goes straight to the row, in a discussion list too.
bool ParseClick(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0;
    fields.UInt("uin", uin, kMaxDWord, true);
    if (!fields.Ok()) return false;
    step.description = "the user clicks " + std::to_string(uin) + "'s row";
    step.run = [=](StepContext& ctx) {
        Node* pNode = FindNode(ctx.core, uin);
        if (pNode == nullptr) return NoRow(uin);
        BOOL bHandled = FALSE;
        Guarded(ctx.core, [&] { pNode->spRow->SetClickEvent(&bHandled); });
        StepResult r;
        r.message = bHandled ? "the row took the click" : "the list's own click";
        ctx.timeline.Add("member row", std::to_string(uin) + ": click, " + r.message);
        return r;
    };
    return true;
}

// Pads to three digits but does not cut: 5 becomes 0x005 and 0x12345 stays whole. Eight digits,
// the prefix and the end mark fit in the buffer.
std::string Hex(DWORD dw) {
    char sz[16];
    std::snprintf(sz, sizeof(sz), "0x%03X", static_cast<unsigned>(dw));
    return sz;
}

bool ParseExpectRow(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, flags = 0;
    std::int64_t weight = 0;
    std::string tooltip;
    std::vector<std::string> draws;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("flags", flags, kMaxDWord, false);
    // The range starts at -1 because that value stands for a row without a weight.
    fields.Int("weight", weight, -1, 1000, false);
    fields.String("tooltip", tooltip, false);
    const Json::Value* pDraws = nullptr;
    fields.Array("draws", pDraws, false);
    if (!fields.Ok()) return false;
    if (pDraws != nullptr) {
        for (const Json::Value& v : *pDraws) {
            if (!v.isString()) return fields.Fail("draws", "is a list of texts");
            draws.push_back(v.asString());
        }
    }
    // Noted now for the lambda, so that an omitted field can be told from one given as 0 or as an
    // empty text.
    const bool bFlags = fields.Has("flags"), bWeight = fields.Has("weight"), bTooltip = fields.Has("tooltip");
    const bool bDraws = fields.Has("draws");
    step.description = "expect " + std::to_string(uin) + "'s member row";
    step.expectation = true;
    step.run = [=](StepContext& ctx) {
        SyncAll(ctx.core);
        Node* pNode = FindNode(ctx.core, uin);
        if (pNode == nullptr) return NoRow(uin);
        const DWORD dwFlags = DWordOf(pNode->spData, node::kUIFlags);
        const zk::sim::MemListNodeState state = zk::sim::MemListNodeStateOf(pNode->spElement);
        StepResult r;
        r.message = "flags " + Hex(dwFlags) + ", weight " +
                    (pNode->weight ? std::to_string(*pNode->weight) : std::string("none")) + ", tooltip \"" +
                    hearth::WideToUtf8(state.tipText) + "\"";
        const std::vector<std::string> painted = DrawsOf(*pNode);
        r.message += ", draws";
        for (const std::string& d : painted) r.message += " [" + d + "]";
        // Each omitted field passes. "draws" has to match in full, in number, text and
        // left-to-right order. The message lists the actual values whatever the outcome.
        r.passed = (!bFlags || dwFlags == flags) && (!bWeight || pNode->weight.value_or(-1) == weight) &&
                   (!bTooltip || hearth::WideToUtf8(state.tipText) == tooltip) && (!bDraws || painted == draws);
        return r;
    };
    return true;
}

// The list element's own look (what a window picture shows of it) holds each row's painting at
// the row's place: every opaque pixel a row painted.
bool ParseExpectListPicture(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0;
    fields.UInt("uin", uin, kMaxDWord, true);
    if (!fields.Ok()) return false;
    step.description = "expect the picture of " + std::to_string(uin) + "'s member list";
    step.expectation = true;
    step.run = [=](StepContext& ctx) {
        SyncAll(ctx.core);
        const List* pList = nullptr;
        // Where several lists share the number and have an element, the last one made is taken.
        for (const List& list : Rows().lists)
            if (list.dwUin == uin && list.spElement) pList = &list;
        if (pList == nullptr) return FailedStep("no member list element shows the rows of " + std::to_string(uin));
        SIZE size{};
        pList->spElement->GetSize(&size);
        // An element with an empty area gets no canvas and ends in the same failure as one that
        // draws nothing.
        HGCANVAS hCanvas = size.cx > 0 && size.cy > 0 ? Tessel::CreateCanvas(size.cx, size.cy, 0) : nullptr;
        if (hCanvas == nullptr || !Util::ZK::DrawElementLook(pList->spElement, hCanvas, 0, 0)) {
            Tessel::DeleteCanvas(hCanvas);
            return FailedStep("the member list of " + std::to_string(uin) + " draws nothing");
        }
        std::size_t rows = 0, opaque = 0, wrong = 0;
        for (std::size_t i = 0; i < pList->nodes.size(); ++i) {
            const Node& n = pList->nodes[i];
            if (!tessel::sim::IsCanvas(n.hCanvas)) continue;
            ++rows;
            const LONG top = static_cast<LONG>(i) * kRowHeight;
            for (LONG y = 0; y < kRowHeight; ++y)
                for (LONG x = 0; x < kRowWidth; ++x) {
                    const DWORD painted = tessel::sim::CanvasPixel(n.hCanvas, x, y);
                    // Half-transparent pixels are left out: the painter blends rows onto the
                    // element, so their colour there may differ from the row's own.
                    if ((painted >> 24) != 0xFF) continue;
                    ++opaque;
                    if (tessel::sim::CanvasPixel(hCanvas, x, top + y) != painted) ++wrong;
                }
        }
        Tessel::DeleteCanvas(hCanvas);
        StepResult r;
        r.message = std::to_string(size.cx) + " x " + std::to_string(size.cy) + ", " + std::to_string(rows) +
                    " painted row(s), " + std::to_string(opaque - wrong) + " of " + std::to_string(opaque) +
                    " painted pixels shown";
        // Requiring a row and an opaque pixel keeps an empty or unpainted list from passing merely
        // because nothing differed.
        r.passed = rows > 0 && opaque > 0 && wrong == 0;
        return r;
    };
    return true;
}

// The host's round frame: opaque white outside the circle, transparent inside.
class CRoundFrameService : public com::CComObjectRootEx, public IRoundFrameService {
public:
    FOLIO_COM_MAP(CRoundFrameService, IRoundFrameService)
    HRESULT STDMETHODCALLTYPE GetRoundFrame(LONG cx, LONG cy, DWORD, HGTEXTURE* phTexture) override {
        // The result is nulled right after this check, so on a later failure the caller does not
        // see an old handle.
        if (phTexture == nullptr) return E_POINTER;
        *phTexture = nullptr;
        if (cx <= 0 || cy <= 0) return E_INVALIDARG;
        std::vector<DWORD> pixels(static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy), 0xFFFFFFFFu);
        // The shorter side sets the radius: a 40 x 20 frame has a circle of radius 10 around its
        // middle, with white left on both sides.
        const double r = std::min(cx, cy) / 2.0;
        for (LONG y = 0; y < cy; ++y)
            for (LONG x = 0; x < cx; ++x) {
                // Measured from pixel centres to keep the circle symmetric. In a 4 x 4 frame the
                // corner has 1.5² + 1.5² = 4.5, above r² = 4, and stays white; its neighbour has
                // 0.5² + 1.5² = 2.5 and is cleared.
                const double dx = x + 0.5 - cx / 2.0, dy = y + 0.5 - cy / 2.0;
                if (dx * dx + dy * dy <= r * r) pixels[static_cast<std::size_t>(y * cx + x)] = 0;
            }
        *phTexture = tessel::sim::TextureFromPixels(cx, cy, pixels);
        return *phTexture != nullptr ? S_OK : E_FAIL;
    }
};

}  // namespace

void OfferRoundFrame(CHostCore& core) {
    CJMComPtr<com::CComObjectNoLock<CRoundFrameService>> sp;
    if (FAILED(com::MakeObject(sp))) return;
    core.RegisterService(com::IidOf<IRoundFrameService>(), sp->GetUnknown());
}

// True means the point belongs to a member list, not that the push changed anything: one that
// names no list is still accepted and later dropped.
bool TakeMemberRowPush(CHostCore& core, const UpdateItemRecord& record) {
    if (!IsListPoint(record.point)) return false;
    // Each push goes through the queue, even when nothing is busy, so there is a single path and
    // the order of arrival holds. The empty work below serves just to drain it.
    Rows().pending.push_back(record);
    if (!Rows().bBusy) Guarded(core, [] {});
    return true;
}

void ForgetMemberRows() {
    // The state is moved out and replaced before the teardown, so anything that calls back
    // meanwhile meets the fresh world. Moving the deque leaves the lists where they are, and the
    // painters' back pointers stay right until they are cleared.
    World old = std::move(Rows());
    Rows() = World{};
    for (List& list : old.lists) {
        // Has to happen before the old lists are destroyed, as their painters are still listening
        // on elements that may outlive them.
        PaintRowsOn(list, nullptr);
        for (Node& n : list.nodes)
            if (n.spRow) n.spRow->DetachNodeElement(nullptr);
    }
}

void ShowMemberRowsIn(CHostCore& core, IZKElement* pList, REFGUID point, DWORD dwUin) {
    if (!IsListPoint(point) || dwUin == 0) return;
    List& list = ListOf(point, dwUin);
    // Before Sync, which sizes the element it finds on the list.
    PaintRowsOn(list, pList);
    Sync(core, list);
}

void AddMemberRowSteps(CStepKinds& kinds) {
    kinds.Add("member row pointer", ParsePointer);
    kinds.Add("member row click", ParseClick);
    kinds.Add("expect member row", ParseExpectRow);
    kinds.Add("expect member list picture", ParseExpectListPicture);
}

}  // namespace host
