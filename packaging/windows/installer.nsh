; The Velmor installer, per user and without elevation, so an update needs no administrator.
; Besides the usual pages it takes the command line the program's update service gives it:
;   /P       passive: no questions, only the progress, closing by itself
;   /R       start the program when done
;   /UPDATE  replace the installed copy where it is and leave the user's shortcuts as they are
;   /ARGS    everything after it is handed to the program that /R starts
; /S (silent) and /D=folder are the installer system's own.
; Expects VELMOR_VERSION, VELMOR_PUBLISHER, VELMOR_OUTFILE and the macros VELMOR_INSTALL_PAYLOAD and
; VELMOR_REMOVE_PAYLOAD.

!pragma warning error all
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "StrFunc.nsh"
${StrStr}

!define PRODUCT "Velmor"
!define PROGRAM "velmor.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\com.velmor.app"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
; How long an ending copy of the program may keep its file open, in steps of 200 ms.
!define PROGRAM_END_STEPS 50

Name "${PRODUCT}"
OutFile "${VELMOR_OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VELMOR_VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VELMOR_VERSION}"
VIAddVersionKey "FileVersion" "${VELMOR_VERSION}"
VIAddVersionKey "CompanyName" "${VELMOR_PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "LegalCopyright" "${VELMOR_PUBLISHER}"

Var Passive
Var Restart
Var Update
Var ProgramArguments

!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenPassive
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenPassive
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenPassive
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Whether `option` stands alone among `options`: sets `result` to 1 or 0.
!macro ReadSwitch options option result
  ClearErrors
  ${GetOptionsS} "${options}" "${option}" $R9
  ${If} ${Errors}
  ${OrIf} $R9 != ""
    StrCpy ${result} 0
  ${Else}
    StrCpy ${result} 1
  ${EndIf}
!macroend

Function .onInit
  ${GetParameters} $R0
  ; Only what comes before /ARGS is ours; the rest, even a "/P", belongs to the program.
  ${StrStr} $R1 $R0 "/ARGS"
  StrLen $R2 $R0
  StrLen $R3 $R1
  IntOp $R2 $R2 - $R3
  StrCpy $R4 $R0 $R2
  StrCpy $ProgramArguments $R1 "" 6
  !insertmacro ReadSwitch $R4 "/P" $Passive
  !insertmacro ReadSwitch $R4 "/R" $Restart
  !insertmacro ReadSwitch $R4 "/UPDATE" $Update
  ${If} $Passive == 1
    SetAutoClose true
  ${EndIf}
FunctionEnd

Function SkipWhenPassive
  ${If} $Passive == 1
    Abort
  ${EndIf}
FunctionEnd

; The update service ends the program right after starting this installer; give it time to let go of
; its file.
Function WaitForProgramToEnd
  StrCpy $R1 0
  ${DoWhile} ${FileExists} "$INSTDIR\${PROGRAM}"
    ClearErrors
    FileOpen $R0 "$INSTDIR\${PROGRAM}" a
    ${IfNot} ${Errors}
      FileClose $R0
      ${Break}
    ${EndIf}
    IntOp $R1 $R1 + 1
    ${If} $R1 >= ${PROGRAM_END_STEPS}
      ${Break}
    ${EndIf}
    Sleep 200
  ${Loop}
FunctionEnd

Section "Install"
  Call WaitForProgramToEnd
  ; Over an installed copy, the new assets replace the old ones whole; none may linger.
  ${If} ${FileExists} "$INSTDIR\${PROGRAM}"
    RMDir /r "$INSTDIR\assets"
  ${EndIf}
  SetOutPath "$INSTDIR"
  !insertmacro VELMOR_INSTALL_PAYLOAD
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ${If} $Update != 1
    CreateShortCut "${SHORTCUT}" "$INSTDIR\${PROGRAM}"
  ${EndIf}
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VELMOR_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${VELMOR_PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $R0 $R1 $R2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $R0
SectionEnd

Function .onInstSuccess
  ${If} $Restart == 1
    Exec '"$INSTDIR\${PROGRAM}" $ProgramArguments'
  ${EndIf}
FunctionEnd

; The save file lives in the user's data folder, not here, so it stays; so does the user's own Run value
; that starts the program at log-in, as uninstallers leave the user's choices.
Section "Uninstall"
  !insertmacro VELMOR_REMOVE_PAYLOAD
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
