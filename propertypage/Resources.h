// The numbers of the dialogs and their controls. Macros, because the resource compiler reads them too.
#pragma once

// The dialogs.
#define IDD_Page 100
#define IDD_OptionsPanel 101
#define IDD_InfoPanel 102
#define IDD_AboutPanel 103

// The page.
#define IDC_Tabs 1000
#define IDC_StatusLine 1001

// Options: the crop. The radio buttons are numbered in the order of the crop types.
#define IDC_CropToScreen 1100
#define IDC_CropToRatio 1101
#define IDC_CropNothing 1102
#define IDC_AspectX 1103
#define IDC_AspectColon 1104
#define IDC_AspectY 1105
#define IDC_AspectList 1106
#define IDC_LeftWeight 1107
#define IDC_SidesColon 1108
#define IDC_RightWeight 1109
#define IDC_TopWeight 1110
#define IDC_EndsColon 1111
#define IDC_BottomWeight 1112
#define IDC_CropDirections 1113
#define IDC_HTolerance 1114
#define IDC_VTolerance 1115

// Options: the graph and the processor.
#define IDC_ForceCompatibility 1200
#define IDC_LoadFFDShow 1201
#define IDC_LoadVobSub 1202
#define IDC_UseFFDShow 1203
#define IDC_UseVobSub 1204
#define IDC_Autoload 1205
#define IDC_HandleDVD 1206
#define IDC_HQCheckBox 1207
#define IDC_UseMMXCheckBox 1208
#define IDC_UseSSE2CheckBox 1209
#define IDC_UseMultiCore 1210
#define IDC_ThreadsPerProcessor 1211

// Options: the pins.
#define IDC_InputFormat 1300
#define IDC_PreferredInputOrder 1301
#define IDC_InputUpDown 1302
#define IDC_InputNegativeOK 1303
#define IDC_InputExactMatch 1304
#define IDC_HandleInterlacedVideo 1305
#define IDC_OutputFormat 1306
#define IDC_PreferredOutputOrder 1307
#define IDC_OutputUpDown 1308
#define IDC_OutputNegativeOK 1309
#define IDC_OutputExactMatch 1310

// Options: resizing and colour.
#define IDC_HandlePARResize 1400
#define IDC_PARResizeMethod 1401
#define IDC_RemoveBlackY 1402
#define IDC_ResizeToScreen 1403
#define IDC_ResizeMethodLabel 1404
#define IDC_ResizeMethod 1405
#define IDC_MaxResizeLabel 1406
#define IDC_MaxResizeInputW 1407
#define IDC_MaxResizeIW 1408
#define IDC_MaxResizeTimes 1409
#define IDC_MaxResizeInputH 1410
#define IDC_MaxResizeIH 1411
#define IDC_QuantizationComboBox 1412
#define IDC_DitheringComboBox 1413
#define IDC_PARResizeMethodLabel 1414
#define IDC_QuantizationLabel 1415
#define IDC_DitheringLabel 1416

// Options: the presets.
#define IDC_Optimal 1500
#define IDC_Fast 1501
#define IDC_Compatible 1502
#define IDC_Reset 1503

// Info.
#define IDC_InputMemo 1600
#define IDC_OutputMemo 1601
#define IDC_SaveGraph 1602

// About.
#define IDC_Version 1700
#define IDC_Notice 1701
#define IDC_CreditsHeading 1702
#define IDC_Credits 1703
