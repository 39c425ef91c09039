// The files the program keeps while it runs, which printed lists stay clear of.
#include "program/program.h"

#include "graph/graph_sheet_window.h"

namespace qx {

QStringList Program::keptFiles() const {
    QStringList files{collection_->collection().collectionFile(), history_.file(), state_.config.iniFile(),
                      lastEquation_.path()};
    if (GraphSheetWindow* sheet = graph_->window()) files << sheet->plotFile().PlotFileName;
    files.removeAll(QString());
    return files;
}

}  // namespace qx
