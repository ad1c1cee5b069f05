# Bash completion of tessary-cli: its commands, the options each command
# takes, and the window ids of the interface file already on the line.

# The word as the shell will pass it, without running anything: quotes and
# backslashes are removed and a leading ~/ becomes the home folder. eval is
# never used, so a word on the line is never executed.
_tessary_cli_dequote()
{
    local word=$1 out="" i c quote=""
    [[ $word == "~/"* ]] && word="$HOME/${word:2}"
    for ((i = 0; i < ${#word}; i++)); do
        c=${word:i:1}
        if [[ -n $quote ]]; then
            if [[ $c == "$quote" ]]; then
                quote=""
            elif [[ $quote == '"' && $c == '\' && $((i + 1)) -lt ${#word} ]]; then
                ((i++))
                out+=${word:i:1}
            else
                out+=$c
            fi
        elif [[ $c == "'" || $c == '"' ]]; then
            quote=$c
        elif [[ $c == '\' && $((i + 1)) -lt ${#word} ]]; then
            ((i++))
            out+=${word:i:1}
        else
            out+=$c
        fi
    done
    printf '%s' "$out"
}

# Offers the words of the list that start with the current word, each
# quoted for the command line.
_tessary_cli_offer()
{
    local cur=$1 word
    shift
    for word in "$@"; do
        [[ $word == "$cur"* ]] && COMPREPLY+=("$(printf '%q' "$word")")
    done
}

_tessary_cli()
{
    COMPREPLY=()
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=""
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    local valued="--base-color --base-colors --datetime --locale --sheet"

    # The value of an option: a file for --sheet, nothing to offer otherwise.
    case $prev in
    --sheet)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
        ;;
    --base-color | --base-colors | --datetime | --locale)
        return
        ;;
    esac

    # The command and the arguments before the current word; options and
    # their values are not arguments, and everything after -- is one.
    local -a args=()
    local i word ended="" all=""
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ -z $ended && $word == "--" ]]; then
            ended=1
        elif [[ -z $ended && $word == -* ]]; then
            [[ $word == "--all" ]] && all=1
            [[ " $valued " == *" $word "* ]] && ((i++))
        else
            args+=("$word")
        fi
    done
    local command=${args[0]:-}

    if [[ -z $ended && $cur == -* ]]; then
        local -a options
        case $command in
        list | check) options=(--validate) ;;
        dump | fonts) options=() ;;
        render) options=(--all --sheet --base-color --base-colors --inactive --inactive-too --datetime --locale
                         --sample-items --settled) ;;
        diff) options=(--base-color --datetime --locale --sample-items --settled) ;;
        *) options=(--help --version) ;;
        esac
        _tessary_cli_offer "$cur" "${options[@]}"
        return
    fi

    if ((${#args[@]} == 0)); then
        _tessary_cli_offer "$cur" list dump check render diff fonts
        return
    fi

    # The window id of "render FILE WINDOW_ID OUT.png": the ids the file
    # defines, as tessary-cli list prints them.
    if [[ $command == render && ${#args[@]} == 2 && -z $all ]]; then
        local file
        file=$(_tessary_cli_dequote "${args[1]}")
        local line
        local -a ids=()
        while IFS= read -r line; do
            [[ $line == "ID: "* ]] && ids+=("${line#ID: }")
        done < <(tessary-cli list -- "$file" 2>/dev/null)
        _tessary_cli_offer "$cur" "${ids[@]}"
        return
    fi

    # Every other argument is a file or a folder.
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}

complete -F _tessary_cli tessary-cli
