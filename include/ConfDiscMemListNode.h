// What the discussion member lists read of a node: the keys of a node record in the array the
// lists show, and of the display bag of a phone member's row.
#pragma once

namespace ConfDiscMemListNode {

// Node record: the member's 64-bit account and the node state (64-bit).
inline constexpr const char* kNodeUin = "u64MemNodeUin";
inline constexpr const char* kNodeFlag = "u64MemNodeFlag";

// Display bag of a phone member's row.
inline constexpr const char* kText = "bsText";              // display name
inline constexpr const char* kHeadFile = "bsHeadFile";      // head image path
inline constexpr const char* kTextColor = "dwTextColor";    // DWORD colour
inline constexpr const char* kHeaderGray = "bHeaderGray";   // BOOL
inline constexpr const char* kStatusMask = "bsStatusMask";  // text, may be empty

}  // namespace ConfDiscMemListNode
