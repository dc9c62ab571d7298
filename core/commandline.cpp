#include "core/commandline.h"

#include "core/appexeinfo.h"

#include <boost/program_options.hpp>

#include <ostream>

namespace orv {

namespace po = boost::program_options;

std::optional<int> parseProgramOptions(const AppIdentity& identity, int argc, char** argv,
                                       std::ostream& out)
{
    po::options_description visible(
        "Run Orvane GUI for Linux\n"
        "Using: orvane-gui [path[ path ...] | options]\n"
        "path - path for scan\n"
        "Available options",
        po::options_description::m_default_line_length,
        po::options_description::m_default_line_length / 2);
    visible.add_options()
        ("version,v", "print version and exit")
        ("help,h", "print help message and exit")
        ("Autonomous,a", "start autonomous component set")
        ("ExpressScan", "express scan at start")
        ("FullScan", "full scan at start")
        ("CustomScan", "custom scan at start");

    po::options_description hidden;
    hidden.add_options()("dump-app-info", po::bool_switch()->default_value(false), "dump exe file info");

    po::options_description all("Command line options");
    all.add(visible).add(hidden);

    po::variables_map vm;
    try {
        const int style = po::command_line_style::unix_style
                          | po::command_line_style::long_case_insensitive;
        po::store(po::command_line_parser(argc, argv).options(all).style(style).allow_unregistered().run(),
                  vm);
        po::notify(vm);
    } catch (const po::error&) {
        vm.clear();
    }

    if (vm.count("help")) {
        out << visible << '\n';
        out.flush();
        return 0;
    }
    if (vm.count("version")) {
        out << identity.name << ' ' << identity.version << '\n';
        out.flush();
        return 0;
    }
    if (vm.count("dump-app-info") && vm["dump-app-info"].as<bool>()) {
        ov::AppExeInfo info;
        try {
            info = makeAppExeInfo(identity.version.c_str(), argc, argv);
        } catch (const std::exception&) {
            info.Clear();
        }
        out << info << '\n';
        out.flush();
        return 0;
    }
    return std::nullopt;
}

std::vector<std::string> restartArguments(int argc, char** argv)
{
    std::vector<std::string> result;
    if (argc <= 0)
        return result;
    result.emplace_back(argv[0] ? argv[0] : "");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        if (arg.empty() || arg[0] != '-')
            continue;
        if (arg == "--ExpressScan" || arg == "--FullScan" || arg == "--CustomScan")
            continue;
        result.push_back(arg);
    }
    return result;
}

} // namespace orv
