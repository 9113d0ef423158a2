#pragma once
// Resource ids of the module's windows, shared by the resource script and the code
// (plain macros: the resource compiler reads this file too).

// The progress window and its animation.
#define IDD_BUSY 9111
#define IDI_BUSY_FIRST 9113  // 8 icons, 9113-9120
#define IDI_BUSY_COUNT 8
#define IDC_BUSY_TEXT 10068
#define IDC_BUSY_ANIMATION 10069
#define IDC_BUSY_STOP 10070
#define IDC_BUSY_DETAIL 10071

// The periodic-report dialog.
#define IDD_PERIOD 115
#define IDC_BY_DATES 1043
#define IDC_DATE_FROM 1044
#define IDC_DATE_TO 1045
#define IDC_NUMBER_FROM 1046
#define IDC_NUMBER_TO 1047
#define IDC_BY_NUMBERS 1048
#define IDC_NUMBERS_GROUP 1050

// The one-hour dialog.
#define IDD_ONE_HOUR 116
#define IDC_HOUR_FORWARD 1052
#define IDC_HOUR_BACK 1053

// The clock-change dialog.
#define IDD_CLOCK_CHANGE 122
#define IDC_CLOCK_TIME 1059
#define IDC_CLOCK_SPIN 1060
