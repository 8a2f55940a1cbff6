# The folders layer as the libraries do. Every source of a widget-free
# library, and every project header it reaches, includes headers only from
# its own folder and the folders of the libraries it links, and no header of
# a Qt module it does not link (never Qt Widgets; for the practice and the
# record, not Qt GUI either). Window code (every other source in src/)
# includes headers from its own folder, common/, the libraries its target
# links, and the window headers of the window targets it links; never the
# window headers of another folder of the window library, but for the main
# window's member files in the feature folders (<folder>/TfrmTeclavia*.cpp),
# which include app/TfrmTeclavia.h. Nothing in common, window code included,
# includes a header from another folder. What each target links comes from
# the configure step.
#   cmake -DCAPAS=<build>/capas.cmake -DFUENTES=<source>/src -P capas.cmake
cmake_minimum_required(VERSION 3.25)
include(${CAPAS})

set(fallos)
set(vistos)

# The folder under src/ of a file, and its path from there.
function(carpeta_de fichero carpeta relativa)
  file(RELATIVE_PATH r ${FUENTES} ${fichero})
  string(REGEX REPLACE "/.*" "" c "${r}")
  set(${carpeta} ${c} PARENT_SCOPE)
  set(${relativa} ${r} PARENT_SCOPE)
endfunction()

foreach(biblioteca IN LISTS TECLAVIA_CAPAS_BIBLIOTECAS)
  set(permitidas ${TECLAVIA_CAPAS_CARPETAS_${biblioteca}})
  set(pendientes ${TECLAVIA_CAPAS_FUENTES_${biblioteca}})
  set(recorridos)
  while(pendientes)
    list(POP_FRONT pendientes fichero)
    if(fichero IN_LIST recorridos OR NOT EXISTS ${fichero})
      continue()
    endif()
    list(APPEND recorridos ${fichero})
    file(STRINGS ${fichero} lineas REGEX "^[ \t]*#[ \t]*include")
    foreach(linea IN LISTS lineas)
      if(linea MATCHES "include[ \t]*\"([^/\"]+)/([^\"]+)\"")
        if(NOT CMAKE_MATCH_1 IN_LIST permitidas)
          list(APPEND fallos "${fichero}: ${CMAKE_MATCH_1}/${CMAKE_MATCH_2} (${biblioteca} links no library of ${CMAKE_MATCH_1}/)")
        elseif(EXISTS ${FUENTES}/${CMAKE_MATCH_1}/${CMAKE_MATCH_2})
          list(APPEND pendientes ${FUENTES}/${CMAKE_MATCH_1}/${CMAKE_MATCH_2})
        endif()
      elseif(linea MATCHES "include[ \t]*<(Q[A-Za-z0-9_]*)(/[^>]*)?>")
        # <QWidget>, <QtWidgets> or <QtWidgets/QWidget>: look the name up
        # in the header directories of the modules not linked.
        set(nombre ${CMAKE_MATCH_1})
        set(cabecera ${CMAKE_MATCH_1}${CMAKE_MATCH_2})
        foreach(directorio IN LISTS TECLAVIA_CAPAS_QT_${biblioteca})
          get_filename_component(modulo ${directorio} NAME)
          if(EXISTS ${directorio}/${cabecera} OR nombre STREQUAL modulo)
            list(APPEND fallos "${fichero}: <${cabecera}> (${biblioteca} does not link ${modulo})")
          endif()
        endforeach()
      endif()
    endforeach()
  endwhile()
  list(APPEND vistos ${recorridos})
endforeach()

# One file of window code, for the window target 'destino'.
function(revisar_ventana fichero destino)
  carpeta_de(${fichero} carpeta relativa)
  get_filename_component(nombre ${fichero} NAME)
  file(STRINGS ${fichero} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
  set(nuevos)
  foreach(linea IN LISTS lineas)
    if(NOT linea MATCHES "include[ \t]*\"(([^/\"]+)/[^\"]+)\"")
      continue()
    endif()
    set(incluida ${CMAKE_MATCH_1})
    set(suya ${CMAKE_MATCH_2})
    if(suya STREQUAL carpeta OR suya STREQUAL "common" OR incluida IN_LIST TECLAVIA_CAPAS_CABECERAS_${destino})
      continue()
    endif()
    if(incluida STREQUAL "app/TfrmTeclavia.h" AND nombre MATCHES "^TfrmTeclavia.*\\.cpp$")
      continue() # a member function of the main window, away from app/
    endif()
    if(incluida IN_LIST TECLAVIA_CAPAS_CABECERAS_VENTANA)
      list(APPEND nuevos "${fichero}: ${incluida} (window code of ${carpeta}/ reaches up to another folder's window)")
    elseif(NOT suya IN_LIST TECLAVIA_CAPAS_CARPETAS_${destino})
      list(APPEND nuevos "${fichero}: ${incluida} (${destino} links no library of ${suya}/)")
    endif()
  endforeach()
  set(fallos ${fallos} ${nuevos} PARENT_SCOPE)
endfunction()

# Window code: each target's sources, and the headers beside them.
foreach(destino IN LISTS TECLAVIA_CAPAS_VENTANAS)
  foreach(fuente IN LISTS TECLAVIA_CAPAS_FUENTES_${destino})
    if(NOT EXISTS ${fuente} OR NOT fuente MATCHES "^${FUENTES}/")
      continue()
    endif()
    string(REGEX REPLACE "\\.cpp$" ".h" cabecera "${fuente}")
    foreach(fichero IN ITEMS ${fuente} ${cabecera})
      if(EXISTS ${fichero} AND NOT fichero IN_LIST vistos)
        revisar_ventana(${fichero} ${destino})
        list(APPEND revisados_${destino} ${fichero})
      endif()
    endforeach()
  endforeach()
  list(APPEND vistos ${revisados_${destino}})
endforeach()

# Whatever no target claims (a header of its own, say) is held to the
# window library's rule for its folder: every source in src/ is checked.
file(GLOB_RECURSE todos ${FUENTES}/*.h ${FUENTES}/*.cpp)
foreach(fichero IN LISTS todos)
  if(NOT fichero IN_LIST vistos)
    revisar_ventana(${fichero} teclavia_ventanas)
  endif()
endforeach()

file(GLOB comunes ${FUENTES}/common/*)
foreach(fichero IN LISTS comunes)
  file(STRINGS ${fichero} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
  foreach(linea IN LISTS lineas)
    if(linea MATCHES "include[ \t]*\"([^/\"]+)/([^\"]+)\"" AND NOT CMAKE_MATCH_1 STREQUAL "common")
      list(APPEND fallos "${fichero}: ${CMAKE_MATCH_1}/${CMAKE_MATCH_2} (common includes only common)")
    endif()
  endforeach()
endforeach()

if(fallos)
  list(REMOVE_DUPLICATES fallos)
  list(JOIN fallos "\n  " texto)
  message(FATAL_ERROR "Includes across the layers:\n  ${texto}")
endif()
