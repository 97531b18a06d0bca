# Every legitimate word of the list is found, and the listing holds no word
# outside the list: composition spells every form as the analysis that
# stored it read it.
execute_process(COMMAND ${DICTOOL} compare ${DIC} ${LIST} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
set(expected "")
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "dictool compare gave:\n${out}\nexpected:\n${expected}")
endif()
