# Each subsystem folder adds the sources it holds: the logic at its top to zelvar_core,
# the windows in its gui/ folder to zelvar_gui.
function(zelvar_core_sources dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  target_sources(zelvar_core PRIVATE ${_src})
endfunction()

function(zelvar_gui_sources dir)
  if(TARGET zelvar_gui)
    file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(FILTER _src EXCLUDE REGEX ".*/app/gui/main\\.cpp$")
    target_sources(zelvar_gui PRIVATE ${_src})
    # A window file added to a build folder that already ran moc must make moc run again.
    set_property(TARGET zelvar_gui APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${_src})
  endif()
endfunction()

# One subsystem folder: logic on top, windows in gui/.
function(zelvar_subsystem)
  zelvar_core_sources(${CMAKE_CURRENT_SOURCE_DIR})
  zelvar_gui_sources(${CMAKE_CURRENT_SOURCE_DIR}/gui)
endfunction()

# A GoogleTest executable of one test folder. GUI tests run offscreen, away from any X display;
# XVFB ones get a display of their own (Xvfb, through tests/tools/with-xvfb.sh) for what talks X11
# itself.
function(zelvar_test name)
  cmake_parse_arguments(T "GUI;XVFB" "" "SOURCES;LIBS" ${ARGN})
  if(T_GUI AND NOT TARGET zelvar_gui)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE zelvar_test_gui_main ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE zelvar_test_main ${T_LIBS})
  endif()
  # The user's work folder (the drawings' scratch files) and data folder lie in the build folder.
  set(_env "ZELVAR_TEST_OUTPUT=${ZELVAR_TEST_OUTPUT}" "ZELVAR_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
           "ZELVAR_PROGRAM_DIR=${ZELVAR_PROGRAM_DIR}" "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache"
           "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data")
  if(T_GUI)
    list(APPEND _env "QT_QPA_PLATFORM=offscreen" "DISPLAY=")
  endif()
  set(_wrapper)
  if(T_XVFB)
    set(_wrapper ${CMAKE_SOURCE_DIR}/tests/tools/with-xvfb.sh)
  endif()
  if(T_GUI AND ZELVAR_VALGRIND)
    # Every test of the binary is a test of its own under memcheck, so that ctest -j runs them
    # side by side. Any invalid read or write and any jump on an uninitialised value fails it;
    # leaks do not (Qt keeps its caches to the end). The environment comes with the command (the
    # discovered tests take one value per property). Qt's regular expressions run interpreted:
    # memcheck cannot follow the machine code their compiler writes (the file dialog's filters).
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
      "env;${_env};QT_ENABLE_REGEXP_JIT=0;${_wrapper};valgrind;--tool=memcheck;-q;--error-exitcode=97;--leak-check=no;--num-callers=40;--suppressions=${CMAKE_SOURCE_DIR}/tests/valgrind.supp")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_PREFIX "valgrind:"
                         PROPERTIES LABELS valgrind TIMEOUT 900)
    add_dependencies(zelvar_window_tests ${name})
    return()
  endif()
  add_test(NAME ${name} COMMAND ${_wrapper} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 600)
endfunction()

# Every source of a test folder (and of its gui/ folder, as a separate offscreen test).
function(zelvar_test_folder name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_src)
    zelvar_test(tests_${name} SOURCES ${_src} LIBS zelvar_core)
  endif()
  file(GLOB _gui CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp)
  if(_gui)
    zelvar_test(tests_${name}_gui GUI SOURCES ${_gui} LIBS zelvar_gui)
  endif()
endfunction()
