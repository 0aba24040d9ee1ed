# bash completion of the caller standings programs: morcst, colorcst, bbsview and the
# stand-in interpreter dosshell. Installed once and linked under each program's name.

_callerstandings()
{
    local cur prev words cword split
    _init_completion -s || return

    local program=${words[0]##*/} options
    case $program in
        morcst)
            options='-C --check --dry-run --strict --output --help --version'
            case $prev in
                -C) _filedir -d; return ;;
                --output) _filedir; return ;;
            esac
            ;;
        colorcst)
            options='-C --help --version'
            [[ $prev == -C ]] && { _filedir -d; return; }
            ;;
        bbsview)
            options='--format= --plain --color --color= --palette= -o --output= --help --version'
            case $prev in
                --format) COMPREPLY=($(compgen -W 'ansi html text' -- "$cur")); return ;;
                --color) $split && { COMPREPLY=($(compgen -W 'auto always never' -- "$cur")); return; } ;;
                --palette) COMPREPLY=($(compgen -W 'vga terminal' -- "$cur")); return ;;
                -o | --output) _filedir; return ;;
            esac
            ;;
        dosshell)
            # "/C command" or one of the options, and nothing after them.
            ((cword == 1)) && COMPREPLY=($(compgen -W '/C --help --version' -- "$cur"))
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    elif [[ $program == bbsview ]]; then
        _filedir
    fi
} &&
    complete -F _callerstandings morcst colorcst bbsview dosshell

# ex: filetype=sh
