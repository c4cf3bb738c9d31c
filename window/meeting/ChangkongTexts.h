// String ids, report ids and keys that meeting control's logic, menu and tests share.
#pragma once

#include "com/ComTypes.h"

// The logic's log tag of an operation: "ChangkongLog ConfGroupAndDiscussChangKongLogic::<op> ".
#define CHANGKONG_TAG(op) L"ChangkongLog ConfGroupAndDiscussChangKongLogic::" op L" "

inline constexpr wchar_t kChangkongEnableTip[] = L"Changkong_ChangkongLogic_Audio_Enable_Tip";
inline constexpr wchar_t kChangkongDisableTip[] = L"Changkong_ChangkongLogic_Audio_Disable_Tip";
inline constexpr wchar_t kChangkongChangeFailedTip[] = L"Changkong_ChangkongLogic_Audio_ChangeFailed";
inline constexpr wchar_t kChangkongDefaultAdminName[] = L"Changkong_ChangkongLogic_Default_Admin_Name";
inline constexpr wchar_t kChangkongSingleRefuseTip[] = L"Changkong_ChangkongLogic_Audio_Single_Refuse_Tip";
inline constexpr wchar_t kChangkongRoomRefuseTip[] = L"Changkong_ChangkongLogic_Audio_Room_Refuse_Tip";
// The bubble's key on the volume control.
inline constexpr wchar_t kChangkongRemoteTipKey[] = L"Changkong_RemoteChangeMyMic";

// Noise reports.
inline constexpr wchar_t kReportNoisyReported[] = L"0X8005E01";
inline constexpr wchar_t kReportNoisyReported2[] = L"0X8006337";
inline constexpr wchar_t kReportNoisyMicClosed[] = L"0X8005E02";
inline constexpr wchar_t kReportNoisyMicClosed2[] = L"0X8006338";
inline constexpr wchar_t kReportNoisyPush[] = L"0X8005E03";
inline constexpr wchar_t kReportNoisyPush2[] = L"0X8006339";

// The menu item.
inline constexpr wchar_t kChangkongMenuQuiet[] = L"Changkong_Menu_ChangeRoom_Quiet";
inline constexpr wchar_t kChangkongMenuCancelQuiet[] = L"Changkong_Menu_ChangeRoom_Cancel_Quiet";
inline constexpr wchar_t kChangkongSettingsSection[] = L"Changkong";
inline constexpr wchar_t kChangkongWarnOpenAllKey[] = L"ListPopMenuExtWarningOpenAllMic";
inline constexpr wchar_t kChangkongWarnCloseAllKey[] = L"ListPopMenuExtWarningCloseAllMic";
inline constexpr wchar_t kReportGroupOpenAll[] = L"0X8005C2D";
inline constexpr wchar_t kReportGroupCloseAll[] = L"0X8005C2E";
inline constexpr wchar_t kReportDiscussOpenAll[] = L"0X8005C32";
inline constexpr wchar_t kReportDiscussCloseAll[] = L"0X8005C33";
