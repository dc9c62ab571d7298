# Translation catalogues: one per program, holding exactly the texts that are
# compiled into it (its own sources and those of every library of ours it
# links, directly or through other libraries), so that a text of a shared
# library is translated in each program that shows it.
#
# orv_add_translation_catalogues(<prefix> <program> [<prefix> <program> ...])
#   writes <build>/translations/<prefix>.lst (the files lupdate reads) and
#   <build>/translations/update-catalogues.cmake, and adds the target
#   `translations`, which refreshes resources/translations/<prefix><lang>.ts
#   for every language in ORV_LANGUAGES: new texts come in unfinished, texts
#   that are gone are dropped, translations are kept. The normal build then
#   compiles the refreshed catalogues (resources/CMakeLists.txt).
#
#   cmake -DTS_DIR=<dir> [-DKEEP_VANISHED=ON] -P <build>/translations/update-catalogues.cmake
#   does the same on the catalogues in <dir> (tst_translations runs it on a
#   copy, keeping the vanished texts so that it can name them).

# Every library of ours that <target> is built from, <target> included.
function(_orv_own_targets_of target out)
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue item)
        if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
            set(item ${CMAKE_MATCH_1})
        endif()
        if(NOT item OR item IN_LIST seen OR NOT TARGET ${item})
            continue()
        endif()
        get_target_property(imported ${item} IMPORTED)
        get_target_property(aliased ${item} ALIASED_TARGET)
        if(imported OR aliased)
            continue()
        endif()
        list(APPEND seen ${item})
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(more ${item} ${property})
            if(more)
                list(APPEND queue ${more})
            endif()
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The hand-written sources of <target> that may hold texts.
function(_orv_text_sources target out)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(files "")
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|h|ui)$")
            continue()
        endif()
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
        string(FIND "${path}" "${PROJECT_BINARY_DIR}/" in_build)
        if(in_build EQUAL 0)
            continue()
        endif()
        list(APPEND files ${path})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

function(orv_add_translation_catalogues)
    set(out_dir ${PROJECT_BINARY_DIR}/translations)
    set(prefixes "")
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs prefix program)
        _orv_own_targets_of(${program} targets)
        set(files "")
        foreach(target IN LISTS targets)
            _orv_text_sources(${target} more)
            list(APPEND files ${more})
        endforeach()
        list(REMOVE_DUPLICATES files)
        list(SORT files)
        list(JOIN files "\n" text)
        file(CONFIGURE OUTPUT ${out_dir}/${prefix}.lst CONTENT "-I${PROJECT_SOURCE_DIR}\n${text}\n")
        list(APPEND prefixes ${prefix})
    endwhile()

    get_target_property(lupdate Qt5::lupdate IMPORTED_LOCATION)
    set(script ${out_dir}/update-catalogues.cmake)
    file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [=[
# Written by cmake/OrvaneTranslations.cmake.
if(NOT TS_DIR)
    message(FATAL_ERROR "TS_DIR names the folder of the catalogues")
endif()
set(options -silent -locations none)
if(NOT KEEP_VANISHED)
    list(APPEND options -no-obsolete)
endif()
foreach(prefix @prefixes@)
    foreach(lang @ORV_LANGUAGES@)
        execute_process(
            COMMAND "@lupdate@" ${options} -target-language ${lang}
                    "@@out_dir@/${prefix}.lst" -ts "${TS_DIR}/${prefix}${lang}.ts"
            RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "lupdate failed on ${prefix}${lang}.ts: ${result}")
        endif()
    endforeach()
endforeach()
]=])
    set(ORV_TRANSLATION_SCRIPT ${script} PARENT_SCOPE)
    add_custom_target(translations
        COMMAND ${CMAKE_COMMAND} -DTS_DIR=${PROJECT_SOURCE_DIR}/resources/translations -P ${script}
        COMMENT "Refreshing the translation catalogues from the sources"
        VERBATIM)
endfunction()
