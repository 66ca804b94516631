# The sanitizers' build compiles each target in batches of eight files (see the
# top CMakeLists.txt). A file that shares a helper's name with another file of
# its target, each in its own unnamed namespace, would clash inside a batch: it
# compiles on its own there, as it does in every other build. A clash names the
# two files; the one the compiler names second goes on this list.
set(VITAPLENA_UNITY_ALONE
    # Its private classes hold types of its unnamed namespace, which only the
    # file the compiler is given may do.
    platform/report/report_layout.cpp
    # Helpers, constants and layout fonts named alike in files of one target.
    assessment/windows/evantropometrica_layout.cpp
    controls/popupcalclogic.cpp
    diet/diet_analysis.cpp diet/recall_section.cpp diet/recommendation_section.cpp
    diet/windows/recomendacion_layout.cpp diet/windows/reportes_layout.cpp
    dormant/evantropometrica1.cpp dormant/genergetico1.cpp dormant/personales1.cpp
    foods/recipe_save.cpp foods/shopping_list.cpp
    foods/windows/nutrient_grid.cpp foods/windows/pantmenu.cpp foods/windows/pantrecetas.cpp
    foods/windows/pcomidas.cpp foods/windows/recetasbrowser.cpp
    foods/windows/recetasbrowser_layout.cpp foods/windows/semanal.cpp
    platform/report/fragment.cpp platform/report/report_variables.cpp
    platform/report/slice_painter.cpp
    record/diagnosis_section.cpp record/gynaecology_section.cpp record/habits_section.cpp
    record/symptoms_section.cpp
    record/windows/bioquimica.cpp record/windows/bioquimica_layout.cpp
    record/windows/familiares_layout.cpp record/windows/ginecologicos_layout.cpp
    record/windows/habitos_layout.cpp record/windows/personales.cpp
    store/shared_servers.cpp
    tools/refgen/spanish_checks.cpp
    xbase/cdx_tag_search.cpp xbase/cdx_tag_update.cpp xbase/cdx_verify.cpp
    xbase/expr/lexer.cpp xbase/expr/number_functions.cpp xbase/expr/other_functions.cpp
    xbase/expr/text_functions.cpp
    xbase/file_swap.cpp
)

# The property is set where each target takes the file: in its own folder, and
# in the crash tests' writers, which compile the libraries' sources again
# without the sanitizers.
foreach(file ${VITAPLENA_UNITY_ALONE})
    cmake_path(GET file PARENT_PATH folder)
    while(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
        cmake_path(GET folder PARENT_PATH folder)
    endwhile()
    set_source_files_properties(${PROJECT_SOURCE_DIR}/${file}
        DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} ${PROJECT_SOURCE_DIR}/tests/xbase
                  ${PROJECT_SOURCE_DIR}/tests/saves
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
