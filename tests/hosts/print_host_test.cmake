# Runs PROGRAM, which is kvx-print, on JOB in the scratch directory WORK.

function(expect_run expected_status expected_words)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK}/tmp ${PROGRAM} ${ARGN} WORKING_DIRECTORY ${WORK}
                  INPUT_FILE ${WORK}/copies.pcl RESULT_VARIABLE status OUTPUT_VARIABLE words ERROR_VARIABLE words)
  file(GLOB left ${WORK}/tmp/*)
  if(NOT status EQUAL expected_status OR NOT words MATCHES "${expected_words}" OR left)
    message(FATAL_ERROR "kvx-print ${ARGN} ended with ${status}, left '${left}' and said: ${words}")
  endif()
endfunction()

function(expect_png file expected_hex)
  file(READ ${WORK}/${file} start LIMIT 1024 HEX)
  if(NOT start MATCHES "${expected_hex}")
    message(FATAL_ERROR "${file} begins with ${start}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tmp ${WORK}/blocked/page-001.png)
string(ASCII 27 escape)
string(ASCII 12 form_feed)
file(WRITE ${WORK}/copies.pcl "${escape}&l3XOne${form_feed}Two")

# 2550 x 3300 pixels of one bit, and 11811 of them to the metre.
expect_run(0 "^a/page-001.png\na/page-002.png\n$" --driver pcl4 -o a)
expect_png(a/page-002.png "49484452000009f600000ce401.*7048597300002e2300002e2301")
# 850 x 1100 in colour, then dithered.
expect_run(0 "b/showcase-001.png" ${JOB} -r 100 -o b)
expect_png(b/showcase-001.png "49484452000003520000044c0802")
expect_run(0 "b/showcase-001.png" ${JOB} -r 100 -o b --monochrome)
expect_png(b/showcase-001.png "49484452000003520000044c01")

expect_run(1 "cannot open absent.pcl" absent.pcl)
expect_run(1 "cannot read the job" tmp)
expect_run(1 "cannot write blocked/page-001.png" -o blocked)

file(REMOVE_RECURSE ${WORK})
