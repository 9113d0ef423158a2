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

// The setup sheet's private messages: a page posts them, the sheet notifies its observer.
#define WM_SETUP_FIRST 2024
#define WM_SETUP_MODEL 2024
#define WM_SETUP_GOODS_BASE 2025
#define WM_SETUP_SUMMARY 2026
#define WM_SETUP_DETAILED 2027
#define WM_SETUP_CLOCK 2029
#define WM_SETUP_DRAWER 2030
#define WM_SETUP_DAILY 2031
#define WM_SETUP_SERVICE 2032
#define WM_SETUP_NAME 2033
#define WM_SETUP_ADD 2034
#define WM_SETUP_REMOVE 2035
#define WM_SETUP_SEND_FOOTER 2036
#define WM_SETUP_SEND_HEADER 2037
#define WM_SETUP_LAST 2037

// The general page "Ogólne".
#define IDD_GENERAL_PAGE 111
#define IDC_NAME_LIST 1057
#define IDC_ADD_NAME 1070
#define IDC_REMOVE_NAME 1008
#define IDC_MODEL_LIST 1036

// The new-configuration name.
#define IDD_NEW_NAME 206
#define IDC_NEW_NAME 134

// "Raporty" and "Funkcje".
#define IDD_REPORTS_PAGE 103
#define IDC_DAILY_REPORT 1042
#define IDC_GOODS_BASE_REPORT 1005
#define IDC_SUMMARY_REPORT 1006
#define IDC_DETAILED_REPORT 1007
#define IDD_FUNCTIONS_PAGE 110
#define IDC_OPEN_DRAWER 1026
#define IDC_ADJUST_CLOCK 1028

// The cash-desk page "Ustawienia".
#define IDD_CASH_DESK_PAGE 104
#define IDC_CUT 1000
#define IDC_DRAWER_AFTER 1001
#define IDC_AFTER_RECEIPT_GROUP 1083
#define IDC_TILL_NUMBER 1002
#define IDC_TILL_NUMBER_LABEL 1033
#define IDC_CASHIER 1003
#define IDC_CASHIER_LABEL 1034
#define IDC_ON_LINE 1080
#define IDC_OFF_LINE 1081
#define IDC_MODE_GROUP 1082
#define IDC_PACKAGING 1004
#define IDC_MARGIN_LIST 1087
#define IDC_MARGIN_LABEL 1088

// The port page "Port".
#define IDD_PORT_PAGE 112
#define IDC_PORT_LIST 1038
#define IDC_BLOCK_READ 1089
#define IDC_BLOCK_TIMEOUT 1090
#define IDC_BLOCK_GROUP 1091
#define IDC_BLOCK_TIMEOUT_LABEL 1092
#define IDC_SECONDS_LABEL 1034

// The header and footer pages, and the Elzab footer page.
#define IDD_HEADER_PAGE 119
#define IDD_FOOTER_PAGE 118
#define IDD_ELZAB_FOOTER_PAGE 107
#define IDC_LINE1 1006
#define IDC_LINE2 1007
#define IDC_LINE3 1004
#define IDC_LINE4 1018
#define IDC_LINE5 1017
#define IDC_LINE6 1015
#define IDC_DOCUMENT_NUMBER 1011
#define IDC_SEND_LINES 1093
#define IDC_INSERT_VARIABLE 1073
#define IDC_LINE_TYPE1 1100  // the Elzab page's six type lists, 1100-1105

// The insert-variable dialog.
#define IDD_INSERT_VARIABLE 125
#define IDC_VARIABLE_LIST 1074

// The name-shortening question.
#define IDD_SHORT_NAME 114
#define IDC_OLD_NAME 1094
#define IDC_SHORT_NAME 1095
