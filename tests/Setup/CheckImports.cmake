cmake_minimum_required(VERSION 3.25)
# Setup.exe may import only DLLs that Windows always takes from the system
# folder (its known DLLs); any other import would be searched for beside the
# program before its first instruction, where a planted copy would win.
set(known ADVAPI32.DLL COMDLG32.DLL GDI32.DLL KERNEL32.DLL MSVCRT.DLL OLE32.DLL OLEAUT32.DLL SHELL32.DLL
          SHLWAPI.DLL USER32.DLL)
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the headers of ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(TOUPPER "${dll}" dll)
  if(NOT dll IN_LIST known)
    message(FATAL_ERROR "Setup.exe imports ${dll}, which Windows may load from the program's folder")
  endif()
endforeach()
