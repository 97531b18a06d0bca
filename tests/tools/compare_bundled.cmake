# Every legitimate word of the list is found, and the listing holds no word
# outside the list but the forms that composition spells differently from
# the analysis that stored them.
execute_process(COMMAND ${DICTOOL} compare ${DIC} ${LIST} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
set(expected "not in list: colloquys\nnot in list: inchs\nnot in list: obsequys\nnot in list: soliloquys\n")
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "dictool compare gave:\n${out}\nexpected:\n${expected}")
endif()
