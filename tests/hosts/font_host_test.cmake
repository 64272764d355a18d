# Runs PROGRAM, which is kvx-font, on FONT in the scratch directory WORK.

function(expect_run expected_status expected_errors)
  execute_process(COMMAND ${PROGRAM} ${ARGN} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL expected_status OR NOT errors MATCHES "${expected_errors}")
    message(FATAL_ERROR "kvx-font ${ARGN} ended with ${status} and said: ${errors}")
  endif()
endfunction()

# Typeface 4660 (0x1234), ten bytes of the face record, then the name "Abc".
function(expect_face file)
  file(READ ${WORK}/${file} face OFFSET 54 LIMIT 16 HEX)
  if(NOT face MATCHES "^3412.*41626300$")
    message(FATAL_ERROR "${file} has the face record ${face}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/in ${WORK}/out)
file(COPY_FILE ${FONT} "${WORK}/in/any name..font")
file(WRITE ${WORK}/in/text.ttf "not a font at all")

expect_run(0 "^$" "in/any name..font" out/a.qx1 --name Abc --typeface 4660)
expect_face(out/a.qx1)

expect_run(1 "not a TrueType font" in/text.ttf out/a.qx1)
expect_run(1 "destination is the source" out/a.qx1 in/../out/a.qx1)
expect_face(out/a.qx1)
expect_run(1 "absent" ${FONT} absent/a.qx1)

file(REMOVE_RECURSE ${WORK})
