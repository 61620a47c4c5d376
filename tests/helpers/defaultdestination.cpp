// Prints the printer the program takes for the system's default, named as its printer box names it, asking the CUPS
// server of the environment (CUPS_SERVER). For the tests that compare it with `lp` where only a process of their own
// sees what they change (the password database).
//
//   lorvanta_default_destination

#include <QCoreApplication>
#include <QTextStream>

#include <iostream>

#include "common/printer/cupsconnection.h"
#include "common/printer/cupsprinters.h"

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    try {
        lorvanta::cups::Connection connection(lorvanta::cups::Server::current(), QString());
        QTextStream(stdout) << lorvanta::askDestinations(connection).systemDefault << '\n';
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
