# Drivers on the real serial port against their simulators: the same test program natively
# and under Wine (the native simulator on COM<COM> of the prefix, a port of the family's
# own so the families' runs may overlap).
#   fiscal_line_test(NAME COM n SIM "family options" FILTER gtest-filter [ENV VAR=value...]
#                    [GOLDEN transcript])
# GOLDEN names a transcript of tests/sim/golden the run must repeat byte for byte (wire,
# paper, results; tests/line/with-golden); FISCAL_LINE_CASE tells the program which.
function(fiscal_line_test name)
  cmake_parse_arguments(PARSE_ARGV 1 line "" "COM;SIM;FILTER;GOLDEN" "ENV")
  set(env "FISCAL_SIM_ARGS=${line_SIM}" ${line_ENV})
  set(runner ${CMAKE_SOURCE_DIR}/tests/com/with-sim)
  if(line_GOLDEN)
    list(APPEND env "FISCAL_LINE_CASE=${line_GOLDEN}")
    set(runner ${CMAKE_SOURCE_DIR}/tests/line/with-golden ${CMAKE_SOURCE_DIR}/tests/sim/golden/${line_GOLDEN}.chk)
  endif()
  set(program $<TARGET_FILE:unit_tests> --gtest_filter=${line_FILTER})
  if(WIN32)
    add_test(NAME ${name}_wine COMMAND ${runner} --wine ${line_COM} ${FISCAL_NATIVE_SIMULATOR} ${program})
    set_tests_properties(${name}_wine PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120 SKIP_RETURN_CODE 77
                                                 RESOURCE_LOCK wine_com${line_COM})
  else()
    add_test(NAME ${name} COMMAND ${runner} $<TARGET_FILE:fiscal-sim> ${program})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 60)
  endif()
endfunction()

# An Orhmet driver in each model and code-page mode: one printer day, the first item refused.
foreach(mode "DF-2 mazovia P2" "DF-2 latin2 P2" "DF-3 mazovia P8" "DF-3 latin2 P8")
  separate_arguments(parts UNIX_COMMAND "${mode}")
  list(GET parts 0 model)
  list(GET parts 1 page)
  list(GET parts 2 item)
  string(REPLACE "-" "" name "orhmet_line_${model}_${page}")
  string(TOLOWER "${name}" name)
  fiscal_line_test(${name} COM 8 FILTER OrhmetLine.*
                   SIM "orhmet --model ${model} --code-page ${page} --fail error:${item}:1:DF"
                   ENV "FISCAL_TEST_MODEL=Orhmet ${model}")
endforeach()

# Every operation that asks the user, with its scripted answer (and a refused question for
# each family), and those no fiscal-host command reaches, each repeating its in-process
# transcript. The simulators start as the in-process harnesses do: the clock standing
# still at 7 March 2024 10:30, the same counters.
set(moment 20240307103000)
# family | COM | simulator | transcripts (each tests/sim/golden/<family>_<name>.chk)
set(line_elzab 10 "elzab --clock ${moment} --receipt 317"
    periodic_summary_report periodic_detailed_report clock_move_back clock_move_forward clock_move_too_far
    clock_move_cancelled goods_base_report clock receipt_online)
set(line_tpline 11 "tpline --clock ${moment}"
    periodic_report_dates periodic_report_numbers clock_adjust clock_adjust_refused settings settings_declined)
set(line_elemis 12 "elemis --clock ${moment} --document 1041"
    periodic_summary_report periodic_detailed_report clock_set clock_set_cancelled header_lines footer_line)
foreach(family elzab tpline elemis)
  list(POP_FRONT line_${family} com sim)
  foreach(case IN LISTS line_${family})
    fiscal_line_test(${family}_line_${case} COM ${com} SIM "${sim}" FILTER LineGolden.* GOLDEN ${family}_${case})
  endforeach()
endforeach()
