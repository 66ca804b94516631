# Much of a file's compile time goes to the same third-party headers: Qt's,
# GoogleTest's and the standard library's. Every build (scripts/run's, the
# sanitizers', CI's build of every file alone) reads them once per kind of
# target, precompiled, and forces them into each file of that kind, so that no
# build sees other headers than CI's. Only third-party headers go in: a
# project header would make every file depend on it.
#
# One host target per kind compiles the precompiled headers; the others reuse
# them. GCC takes a precompiled header only from a compile with the same
# position-independence, optimisation, sanitizers and macros the headers look
# at; targets that differ from their host in those would be refused it
# (-Winvalid-pch, an error under our warnings), so each kind below is chosen
# by exactly those.

set(VITAPLENA_PCH_STANDARD
    <algorithm> <array> <atomic> <cctype> <chrono> <cmath> <cstddef> <cstdint> <cstdio>
    <cstdlib> <cstring> <exception> <filesystem> <fstream> <functional> <iterator> <limits>
    <map> <memory> <optional> <ostream> <random> <set> <span> <sstream> <stdexcept> <string>
    <string_view> <unordered_map> <utility> <vector>)
# The engine's files include few standard headers: loading a precompiled
# header costs time of its own, and the larger list would cost them more than
# it saves.
set(VITAPLENA_PCH_ENGINE
    <algorithm> <array> <cstdint> <cstring> <memory> <optional> <span> <string> <string_view>
    <vector>)
# The Qt headers many of the program's files include; a file that needs a rarer
# one includes it itself.
set(VITAPLENA_PCH_QT
    <QAbstractButton> <QAction> <QApplication> <QByteArray> <QCheckBox> <QCloseEvent>
    <QColor> <QComboBox> <QCoreApplication> <QDate> <QDialog> <QDir> <QEvent> <QFile>
    <QFileInfo> <QFocusEvent> <QFont> <QFontMetrics> <QFontMetricsF> <QGroupBox>
    <QGuiApplication> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QList> <QLocale>
    <QMdiArea> <QMdiSubWindow> <QMenu> <QMessageBox> <QObject> <QPainter> <QPalette>
    <QPixmap> <QPlainTextEdit> <QPoint> <QPointer> <QPushButton> <QRadioButton> <QRect>
    <QRegularExpression> <QScreen> <QScrollBar> <QSize> <QString> <QStringList> <QStyle>
    <QTabBar> <QTabWidget> <QTableView> <QTemporaryDir> <QTextBlock> <QTextDocument>
    <QTextEdit> <QTimer> <QVBoxLayout> <QVariant> <QWidget>)

# Qt's test library defines each test folder's build and source paths, for
# QFINDTESTDATA, which no test of ours uses; QTest's headers look at them, so
# that they would keep every test folder from sharing one precompiled header.
get_target_property(qt_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER qt_test_definitions EXCLUDE REGEX "^QT_TESTCASE_")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${qt_test_definitions}")

# The targets of ours, the hosts below left aside.
get_property(VITAPLENA_TARGETS GLOBAL PROPERTY VITAPLENA_TARGETS)

# A host compiles nothing of its own but the precompiled headers, with our
# warning options: -Wpedantic changes what the compiler predefines. GCC refuses
# them to a compile that lacks a macro the host defined, so a host links only
# what all its users link (LIBS), and takes no more than the include folders
# of the rest (HEADERS_OF).
function(vitaplena_pch_host name position_independent)
    cmake_parse_arguments(H "" "" "LIBS;HEADERS_OF;HEADERS" ${ARGN})
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
    target_link_libraries(${name} PRIVATE ${H_LIBS})
    foreach(library IN LISTS H_HEADERS_OF)
        target_include_directories(${name} SYSTEM PRIVATE
            $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    target_precompile_headers(${name} PRIVATE ${H_HEADERS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ${position_independent}
                                             AUTOMOC OFF)
    vitaplena_warnings(${name})
endfunction()

# The engine's libraries: shared ones are position-independent, so are these
# headers when the libraries are shared.
set(VITAPLENA_PCH_ENGINE_PIC OFF)
if(BUILD_SHARED_LIBS)
    set(VITAPLENA_PCH_ENGINE_PIC ON)
endif()
vitaplena_pch_host(pch_engine ${VITAPLENA_PCH_ENGINE_PIC} HEADERS ${VITAPLENA_PCH_ENGINE})
vitaplena_pch_host(pch_engine_tests OFF
    LIBS GTest::gtest HEADERS ${VITAPLENA_PCH_ENGINE} <gtest/gtest.h>)
# Whatever uses Qt is position-independent (Qt asks for it).
vitaplena_pch_host(pch_qt ON
    LIBS Qt6::Core HEADERS_OF Qt6::Gui Qt6::Widgets
    HEADERS ${VITAPLENA_PCH_STANDARD} ${VITAPLENA_PCH_QT})
# QTest's headers look at whether Qt's widgets are linked: the tests that link
# them share these; the few that use only Qt's core take pch_qt.
vitaplena_pch_host(pch_qt_tests ON
    LIBS Qt6::Widgets GTest::gtest HEADERS_OF Qt6::Test
    HEADERS ${VITAPLENA_PCH_STANDARD} ${VITAPLENA_PCH_QT} <QSignalSpy> <QTest> <gtest/gtest.h>)

# What a target's compile takes from the libraries it links: the targets it
# links and, through them, the ones they pass on.
function(vitaplena_usage_closure target out)
    set(seen ${${out}})
    if(ARGN)
        get_target_property(libraries ${target} LINK_LIBRARIES)
    else()
        get_target_property(libraries ${target} INTERFACE_LINK_LIBRARIES)
    endif()
    foreach(library IN LISTS libraries)
        if(NOT TARGET ${library} OR library IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${library})
        vitaplena_usage_closure(${library} seen)
    endforeach()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The kind of precompiled headers a target of ours takes, or none.
function(vitaplena_pch_kind target out)
    set(closure)
    vitaplena_usage_closure(${target} closure DIRECT)
    get_target_property(options ${target} COMPILE_OPTIONS)
    foreach(library IN LISTS closure)
        get_target_property(library_options ${library} INTERFACE_COMPILE_OPTIONS)
        list(APPEND options ${library_options})
    endforeach()
    get_target_property(type ${target} TYPE)
    set(position_independent OFF)
    if(type STREQUAL SHARED_LIBRARY)
        set(position_independent ON)
    endif()
    set(kind)
    if("-fno-sanitize=all" IN_LIST options)
        # The unsanitized writers of the crash tests differ from every host in
        # their sanitizers; they are few files.
    elseif("Qt6::Widgets" IN_LIST closure AND "GTest::gtest" IN_LIST closure)
        set(kind pch_qt_tests)
    elseif("Qt6::Core" IN_LIST closure)
        set(kind pch_qt)
    elseif("GTest::gtest" IN_LIST closure)
        if(NOT position_independent)
            set(kind pch_engine_tests)
        endif()
    elseif(position_independent STREQUAL VITAPLENA_PCH_ENGINE_PIC)
        set(kind pch_engine)
    endif()
    set(${out} ${kind} PARENT_SCOPE)
endfunction()

foreach(target IN LISTS VITAPLENA_TARGETS)
    vitaplena_pch_kind(${target} kind)
    if(kind)
        target_precompile_headers(${target} REUSE_FROM ${kind})
    endif()
    # Unoptimised code keeps QTest's inline functions, which call into its library.
    if(kind STREQUAL pch_qt_tests)
        target_link_libraries(${target} PRIVATE Qt6::Test)
    endif()
endforeach()
