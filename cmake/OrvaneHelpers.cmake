# orv_add_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One library per source folder: static, or shared where ORV_SHARED_LIBS says
# so (the test flavour, where a static library would be linked again into
# every test program). Headers are included by folder, e.g.
# #include "core/logging.h"; generated schema headers by bare name.
# The library is compiled in unity batches with the shared precompiled header
# (orv_speed_up_target).
function(orv_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    if(ORV_SHARED_LIBS)
        add_library(${name} SHARED ${ARG_SOURCES})
    else()
        add_library(${name} STATIC ${ARG_SOURCES})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    orv_speed_up_target(${name} UNITY)
endfunction()

# ---------------------------------------------------------------------------
# Build speed. A cold CI run on two cores is the budget; everything here is
# applied by orv_add_library and orv_add_test, so new folders and suites get
# it without asking.

# Whether <target> sees Qt Widgets when it compiles: its own libraries and,
# through them, every library they pass on to their users.
function(_orv_compiles_with_widgets target out)
    set(seen "")
    get_target_property(queue ${target} LINK_LIBRARIES)
    set(found FALSE)
    while(queue)
        list(POP_FRONT queue lib)
        if(NOT lib OR lib IN_LIST seen OR lib MATCHES "^\\$<LINK_ONLY:" OR NOT TARGET ${lib})
            continue()
        endif()
        list(APPEND seen ${lib})
        if(lib STREQUAL "Qt5::Widgets")
            set(found TRUE)
            break()
        endif()
        get_target_property(more ${lib} INTERFACE_LINK_LIBRARIES)
        if(more)
            list(APPEND queue ${more})
        endif()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# orv_speed_up_target(<target> [UNITY])
# Shares the flavour's precompiled header with <target> (libraries the one of
# orv_pch_lib, executables the one of orv_pch_exe; a target must compile with
# Qt Widgets to use it, see _orv_compiles_with_widgets) and, with UNITY,
# compiles its hand-written sources in batches. Generated sources (moc, rcc)
# stay out of the batches: several of them define the same file-local names.
function(orv_speed_up_target target)
    cmake_parse_arguments(ARG "UNITY" "" "" ${ARGN})
    if(ORV_UNITY AND ARG_UNITY)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${ORV_UNITY_BATCH_SIZE})
        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
            get_source_file_property(generated ${source} GENERATED)
            if(generated)
                set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endforeach()
    endif()
    if(ORV_PCH)
        _orv_compiles_with_widgets(${target} widgets)
        get_target_property(type ${target} TYPE)
        if(widgets AND type STREQUAL "EXECUTABLE")
            target_precompile_headers(${target} REUSE_FROM orv_pch_exe)
        elseif(widgets)
            target_precompile_headers(${target} REUSE_FROM orv_pch_lib)
        endif()
    endif()
endfunction()

# The precompiled headers: what most files include from Qt, protobuf and the
# standard library. One for libraries and one for programs and tests, which
# adds QtTest; each is compiled like its users (GCC quietly ignores a header
# precompiled with other code-generation options, a compiler warns about it
# with -Winvalid-pch). The second sees the Qt modules every suite links
# (Widgets, Network, Test), because QtTest's headers change with them.
set(ORV_PCH_HEADERS
    <algorithm> <functional> <memory> <string> <vector>
    <QByteArray> <QDebug> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject> <QPointer>
    <QString> <QStringList> <QTimer> <QVariant> <QVector>
    <QLocalSocket>
    <QApplication> <QBoxLayout> <QLabel> <QPainter> <QPushButton> <QWidget>
    <google/protobuf/message.h> <google/protobuf/descriptor.h> <google/protobuf/repeated_field.h>
    <google/protobuf/generated_message_reflection.h> <google/protobuf/extension_set.h>)
function(orv_add_precompiled_headers)
    if(NOT ORV_PCH)
        return()
    endif()
    set(stub ${PROJECT_BINARY_DIR}/orv_pch_stub.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "int main() { return 0; }\n")
    add_library(orv_pch_lib STATIC ${stub})
    target_link_libraries(orv_pch_lib PRIVATE Qt5::Widgets Qt5::Network protobuf::libprotobuf)
    target_precompile_headers(orv_pch_lib PRIVATE ${ORV_PCH_HEADERS})
    add_executable(orv_pch_exe ${stub})
    target_link_libraries(orv_pch_exe PRIVATE Qt5::Widgets Qt5::Network Qt5::Test protobuf::libprotobuf)
    target_precompile_headers(orv_pch_exe PRIVATE ${ORV_PCH_HEADERS} <QtTest>)
    set_target_properties(orv_pch_lib orv_pch_exe PROPERTIES AUTOMOC OFF)
endfunction()

# orv_compile_as_generated(<sources>...)
# Generated code (the schema classes) is compiled with ORV_GENERATED_CODE_OPTIONS
# (see CMakeLists.txt).
function(orv_compile_as_generated)
    foreach(source IN LISTS ARGN)
        if(source MATCHES "\\.cc$|\\.cpp$")
            set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS ${ORV_GENERATED_CODE_OPTIONS})
        endif()
    endforeach()
endfunction()

# orv_compile_schemas_in_batches(<target> <generated sources>...)
# With ORV_UNITY, compiles <target>'s generated schema classes in batches of
# ORV_UNITY_BATCH_SIZE files: each of them spends most of its time on the same
# protobuf headers. The generator gives two file-local tables the same name in
# every file; each file of a batch sees them under names of its own. A newer
# generator that adds such a name fails to compile here, loudly.
function(orv_compile_schemas_in_batches target)
    set(sources ${ARGN})
    list(FILTER sources INCLUDE REGEX "\\.pb\\.cc$")
    if(NOT ORV_UNITY OR NOT sources)
        orv_compile_as_generated(${sources})
        return()
    endif()
    set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY ON)
    set(batches "")
    set(content "")
    set(includes "")
    set(count 0)
    set(index 0)
    list(LENGTH sources total)
    foreach(source IN LISTS sources)
        math(EXPR count "${count} + 1")
        math(EXPR index "${index} + 1")
        string(REGEX REPLACE "\\.cc$" ".h" header ${source})
        string(APPEND includes "#include \"${header}\"\n")
        string(APPEND content
            "#define schemas orv_schemas_${count}\n"
            "#define file_default_instances orv_file_default_instances_${count}\n"
            "#include \"${source}\"\n"
            "#undef schemas\n"
            "#undef file_default_instances\n")
        if(count EQUAL ORV_UNITY_BATCH_SIZE OR index EQUAL total)
            list(LENGTH batches number)
            set(batch ${CMAKE_CURRENT_BINARY_DIR}/${target}_schemas_${number}.cc)
            # The headers (and those they import) first, so that the names
            # above never reach one.
            file(CONFIGURE OUTPUT ${batch} CONTENT "// Generated by CMake: schema classes compiled together.\n${includes}${content}" @ONLY)
            list(APPEND batches ${batch})
            set(content "")
            set(includes "")
            set(count 0)
        endif()
    endforeach()
    target_sources(${target} PRIVATE ${batches})
    orv_compile_as_generated(${batches})
endfunction()

# orv_use_fast_moc(<directory>)
# Every target under <directory> that runs moc runs it through orv-moc (see
# cmake/orv-moc.in). Called once, at the end of the top-level CMakeLists.
function(orv_use_fast_moc directory)
    if(NOT DEFINED ORV_FAST_MOC)
        get_target_property(moc Qt5::moc IMPORTED_LOCATION)
        set(skipped "")
        foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
            list(APPEND skipped "\"-I${dir}\"")
        endforeach()
        list(JOIN skipped "|" ORV_MOC_SKIPPED)
        set(ORV_MOC ${moc})
        set(ORV_FAST_MOC ${PROJECT_BINARY_DIR}/orv-moc)
        configure_file(${PROJECT_SOURCE_DIR}/cmake/orv-moc.in ${ORV_FAST_MOC} @ONLY
            FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
    get_directory_property(targets DIRECTORY ${directory} BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc)
            set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${ORV_FAST_MOC})
        endif()
    endforeach()
    get_directory_property(subdirectories DIRECTORY ${directory} SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        orv_use_fast_moc(${subdirectory})
    endforeach()
endfunction()
